#pragma once
// Import of a COCO keypoints file: replaces every polygon and point of the open folder by the
// file's instances (class "points") and their visible keypoints, named by the category's keypoints.

#include "foundations/outcome.hpp"

namespace tracewell {

class Ui;
struct Workspace;

// The menu command. Done when the file was imported; on an error nothing changes, the polygons and
// points that were there included.
Outcome importCocoKeypoints(Workspace& ws, Ui& ui);

}  // namespace tracewell
