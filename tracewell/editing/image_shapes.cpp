/*
 * Moves one image's three shape lists in and out of the workspace as a single ImageShapes value,
 * and estimates its memory. shapesOf copies, swapShapes exchanges without copying, and sameShapes
 * compares in place. All three index the lists directly with no range check, so the caller must
 * pass a valid image.
 */
#include "editing/image_shapes.hpp"

#include <utility>

namespace tracewell {

ImageShapes shapesOf(const Workspace& ws, int32_t image)
{
    return {ws.imagesContent[image], ws.pointsImages[image], ws.rectangles[image]};
}

bool sameShapes(const Workspace& ws, int32_t image, const ImageShapes& shapes)
{
    return ws.imagesContent[image] == shapes.polygons && ws.pointsImages[image] == shapes.points &&
           ws.rectangles[image] == shapes.rectangles;
}

void swapShapes(Workspace& ws, int32_t image, ImageShapes& shapes)
{
    std::swap(ws.imagesContent[image], shapes.polygons);
    std::swap(ws.pointsImages[image], shapes.points);
    std::swap(ws.rectangles[image], shapes.rectangles);
}

namespace {

// Only text beyond the string's own small buffer lives on the heap.
std::size_t textBytes(const std::string& s)
{
    // A string still in its inline buffer has the capacity of an empty string and counts zero; a
    // larger one counts its capacity plus the terminator.
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

}  // namespace

std::size_t footprint(const ImageShapes& shapes)
{
    // Capacities rather than sizes are counted, because reserved slack occupies memory too.
    std::size_t bytes = sizeof(ImageShapes);
    bytes += shapes.polygons.polygones.capacity() * sizeof(tpolygon);
    for (const tpolygon& p : shapes.polygons.polygones)
        bytes += p.points.capacity() * sizeof(TPoint) + textBytes(p.classe);
    bytes += shapes.points.points.capacity() * sizeof(tpoint_);
    for (const tpoint_& p : shapes.points.points)
        bytes += textBytes(p.classe);
    bytes += shapes.rectangles.rectangles.capacity() * sizeof(trectangle);
    for (const trectangle& r : shapes.rectangles.rectangles)
        bytes += textBytes(r.classe);
    return bytes;
}

}  // namespace tracewell
