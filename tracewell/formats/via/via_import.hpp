#pragma once
// Import of a VIA region-data JSON file: merges its points, rectangles and polygons into the open
// folder, adding only what is not there yet.

#include "formats/json/json_commands.hpp"
#include "foundations/outcome.hpp"

#include <string>

namespace tracewell {

class Ui;
struct Workspace;

// The classes a region without one takes: rectangles take the polygon one.
struct ViaDefaultClasses {
    std::string point;
    std::string polygon;
};

// Reads a parsed VIA region-data file or project against the workspace, asking nothing: the change
// that adds its regions not there yet and registers their classes (and the defaults), with what it
// adds and leaves out counted in `report`. Throws JsonFormatError on what the format refuses.
ImportChange readVia(const rapidjson::Value& root, const Workspace& ws, const ViaDefaultClasses& defaults,
                     ImportReport& report);

// The menu command: asks for the file, then for a default point class and a default polygon class
// (for regions without a class; rectangles take the polygon one), then imports the whole file or,
// on an error, nothing. Done when the file was imported.
Outcome importVia(Workspace& ws, Ui& ui);

}  // namespace tracewell
