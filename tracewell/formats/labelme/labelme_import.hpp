#pragma once
// LabelMe annotations: one JSON file per image, "<image name without extension>.json", whose
// "shapes" become polygons, rectangles and points classed by their "label".

#include "formats/json/json_commands.hpp"
#include "foundations/outcome.hpp"

#include <filesystem>

namespace tracewell {

class Ui;
struct Workspace;

// Reads the LabelMe files of `folder` named after the workspace's images, asking nothing: the change
// that adds their polygons, rectangles and points not there yet, with what it adds and leaves out (other
// shape types, files named after no image) counted in `report`. Throws, with the file's name in
// the error's text, on a file that cannot be read.
ImportChange readLabelMe(const std::filesystem::path& folder, const Workspace& ws, ImportReport& report);

// The import menu command: adds the polygons, rectangles and points of the folder the user picks to the
// images, skipping those already there; other shape types are left out and counted.
// A file that cannot be read stops the import before any shape is added (Failed).
Outcome importLabelMe(Workspace& ws, Ui& ui);

}  // namespace tracewell
