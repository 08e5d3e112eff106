#pragma once
// The shapes of one image taken out of the workspace's three per-image lists as one value, so the
// undo history and the recovery file can keep, compare and put back one image at a time.

#include "model/workspace.hpp"

#include <cstddef>
#include <cstdint>

namespace tracewell {

struct ImageShapes {
    timagesPolygons polygons;
    timagesPoints points;
    timagesRectangles rectangles;
    friend bool operator==(const ImageShapes&, const ImageShapes&) = default;
};

ImageShapes shapesOf(const Workspace& ws, int32_t image);
bool sameShapes(const Workspace& ws, int32_t image, const ImageShapes& shapes);

// Exchanges image `image`'s lists with `shapes`: what was in the workspace is now in `shapes`.
void swapShapes(Workspace& ws, int32_t image, ImageShapes& shapes);

// The heap and record bytes the shapes hold, near enough to bound what a history keeps.
std::size_t footprint(const ImageShapes& shapes);

}  // namespace tracewell
