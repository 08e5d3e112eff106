#pragma once
// Rectangles as YOLO box text: "masks_rectangles/classes.txt" and one file per image whose lines
// hold a class index, the box centre, width and height, normalised by the image's size.

#include "foundations/outcome.hpp"
#include "io/image_size_once.hpp"
#include "model/annotations.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace tracewell {

class Ui;
struct Workspace;

// The line of one rectangle whose class is at `classIndex`.
std::string yoloBoxLine(std::size_t classIndex, const trectangle& r, ImageSize size);

// The rectangle a line's fields give; throws LineError for a line to skip.
trectangle yoloBoxOf(const std::vector<std::string>& fields, ImageSizeOnce& size, const std::vector<std::string>& classes);

// The lines of image `image`'s file, one per rectangle; a class missing from `classes` is appended.
std::vector<std::string> yoloBoxLines(const Workspace& ws, std::size_t image, ImageSizeOnce& size,
                                      std::vector<std::string>& classes);

// The export menu command: "masks_rectangles" inside a folder the user picks.
Outcome exportYoloBoxes(const Workspace& ws, Ui& ui);

// The import menu command: replaces every image's rectangles and the rectangle class list by those
// of the folder the user picks; polygons and points stay.
Outcome importYoloBoxes(Workspace& ws, Ui& ui);

}  // namespace tracewell
