#pragma once
// Keeping shapes inside their picture: pixels 0 … width − 1 across, 0 … height − 1 down. A shape
// stored outside its image is dropped by our own COCO import and rejected by trainers.

#include "model/annotations.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tracewell {

struct PictureArea {
    int32_t width = 0;
    int32_t height = 0;
};

bool insidePicture(TPoint p, PictureArea area);

// The nearest position inside the picture (a whole pixel stays one).
TPoint clampToPicture(TPoint p, PictureArea area);

// The part of the polygon inside the picture, its new vertices rounded to pixels (the others kept
// as they are); a polygon wholly
// inside comes back unchanged, one left with fewer than 3 vertices once repeated neighbours are
// merged comes back empty.
std::vector<TPoint> clipPolygonToPicture(const std::vector<TPoint>& vertices, PictureArea area);

// The part of the rectangle inside the picture; std::nullopt when none of it is.
std::optional<trectangle> clipRectangleToPicture(const trectangle& rectangle, PictureArea area);

}  // namespace tracewell
