#pragma once
// Polygons as YOLO segmentation text: "yolo_polygons/classes.txt" and one file per image whose
// lines hold a class index and the vertices normalised by the image's width and height.

#include "foundations/outcome.hpp"
#include "io/image_size_once.hpp"
#include "model/annotations.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace tracewell {

class Ui;
struct Workspace;

// The line of one polygon whose class is at `classIndex`.
std::string yoloPolygonLine(std::size_t classIndex, const tpolygon& polygon, ImageSize pixels);

// The polygon a line's fields give; throws LineError for a line to skip.
tpolygon yoloPolygonOf(const std::vector<std::string>& fields, ImageSizeOnce& size,
                       const std::vector<std::string>& classes);

// The lines of image `image`'s file, one per polygon; a class missing from `classes` is appended.
std::vector<std::string> yoloPolygonLines(const Workspace& ws, std::size_t image, ImageSizeOnce& size,
                                          std::vector<std::string>& classes);

// The export menu command: "yolo_polygons" inside a folder the user picks.
Outcome exportYoloPolygons(const Workspace& ws, Ui& ui);

// The import menu command: replaces every image's polygons and the polygon class list by those of
// the folder the user picks; points and rectangles stay.
Outcome importYoloPolygons(Workspace& ws, Ui& ui);

}  // namespace tracewell
