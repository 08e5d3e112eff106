#pragma once
// Import of a COCO keypoints file: replaces every polygon and point of the open folder by the
// file's instances (class "points") and their visible keypoints, named by the category's keypoints.

#include "formats/json/json_commands.hpp"
#include "foundations/outcome.hpp"

namespace tracewell {

class Ui;
struct Workspace;

// Reads a parsed COCO keypoints file against the workspace, asking nothing: the change that puts
// its instances and keypoints in place of every polygon and point, with what it adds and leaves out
// counted in `report`. Throws JsonFormatError on what the format refuses.
ImportChange readKeypoints(const rapidjson::Value& root, const Workspace& ws, ImportReport& report);

// The menu command. Done when the file was imported; on an error nothing changes, the polygons and
// points that were there included.
Outcome importCocoKeypoints(Workspace& ws, Ui& ui);

}  // namespace tracewell
