#pragma once
// Import of a COCO polygons file: adds its polygons (not crowds) to the images of the open folder
// with their category names as classes, leaving out the ones already there and those reaching
// outside their image.

#include "foundations/outcome.hpp"

namespace tracewell {

class Ui;
struct Workspace;

// The menu command. Done when the file was imported; on an error nothing changes.
Outcome importCocoPolygons(Workspace& ws, Ui& ui);

}  // namespace tracewell
