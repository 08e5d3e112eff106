#pragma once
// Import of a COCO polygons file: adds its polygons (not crowds) to the images of the open folder
// with their category names as classes, leaving out the ones already there and those reaching
// outside their image.

#include "formats/json/json_commands.hpp"
#include "foundations/outcome.hpp"

namespace tracewell {

class Ui;
struct Workspace;

// Reads a parsed COCO polygons file against the workspace, asking nothing: the change that adds
// its polygons and categories, with what it adds and leaves out counted in `report`. Throws
// JsonFormatError on what the format refuses.
ImportChange readCoco(const rapidjson::Value& root, const Workspace& ws, ImportReport& report);

// The menu command. Done when the file was imported; on an error nothing changes.
Outcome importCocoPolygons(Workspace& ws, Ui& ui);

}  // namespace tracewell
