#pragma once
// LabelMe annotations: one JSON file per image, "<image name without extension>.json", whose
// "shapes" become polygons, rectangles and points classed by their "label".

#include "app/outcome.hpp"

namespace tracewell {

class Ui;
struct Workspace;

// The import menu command: adds the polygons, rectangles and points of the folder the user picks to the
// images, skipping those already there; other shape types are left out and counted.
// A file that cannot be read stops the import before any shape is added (Failed).
Outcome importLabelMe(Workspace& ws, Ui& ui);

}  // namespace tracewell
