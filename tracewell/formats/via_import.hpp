#pragma once
// Import of a VIA region-data JSON file: merges its points, rectangles and polygons into the open
// folder, adding only what is not there yet.

#include "foundations/outcome.hpp"

namespace tracewell {

class Ui;
struct Workspace;

// The menu command: asks for the file, then for a default point class and a default polygon class
// (for regions without a class; rectangles take the polygon one), then imports the whole file or,
// on an error, nothing. Done when the file was imported.
Outcome importVia(Workspace& ws, Ui& ui);

}  // namespace tracewell
