#pragma once
// LabelMe files written from the work: one "<image name without extension>.json" per image in the
// folder the user picks, which labelme opens with its picture and importLabelMe reads back to the
// same shapes.

#include "foundations/outcome.hpp"
#include "io/jpeg_codec.hpp"

#include <string>

namespace tracewell {

class Ui;
struct Workspace;

// The file of image `image`: version, flags, the shapes (its polygons, its rectangles as two
// corners, its points; a polygon that points are tied to and those points share a "group_id", the
// polygon's number), `imagePath` as given, "imageData" null, the size. An image whose LabelMe file
// was imported gets that file back: every member as read, its shapes in the file's order with all
// they held (a shape's points as read while it is where it was), shapes made here after them.
std::string labelMeDocument(const Workspace& ws, std::size_t image, const std::string& imagePath, ImageSize size);

// The export menu command: asks the folder (the image folder preset), then writes every image's
// file there, each `imagePath` relative to it. Files of the same names are replaced once the user
// said yes to the list of them (Cancelled otherwise); "Saved" then counts them. Refuses two images
// that would share a file; an image whose size cannot be read writes nothing (Failed).
Outcome exportLabelMe(const Workspace& ws, Ui& ui);

}  // namespace tracewell
