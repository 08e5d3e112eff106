/*
 * Hit tests over the shapes of the current image. Each *At function only computes an index, and
 * each pick function writes it to its selection field only when it is not negative. Polygons are
 * tried in list order and the first containing the press wins; points and rectangles scan the
 * whole list, keeping the closest point or the smallest rectangle.
 */
#include "editing/shape_picking.hpp"

#include "editing/editing_context.hpp"
#include "geometry/polygon_geometry.hpp"

#include <cmath>
#include <cstdlib>

namespace tracewell {

namespace {

constexpr double pickRadius = 5.0;

}  // namespace

int32_t polygonAt(const Workspace& ws, TPoint at)
{
    if (!hasCurrentImage(ws))
        return -1;
    const auto& polygones = ws.imagesContent[ws.indexImage].polygones;
    for (std::size_t i = 0; i < polygones.size(); ++i)
        if (pointDansPolygone(polygones[i], at))
            return static_cast<int32_t>(i);
    return -1;
}

int32_t pointAt(const Workspace& ws, TPoint at)
{
    if (!hasCurrentImage(ws))
        return -1;
    const auto& points = ws.pointsImages[ws.indexImage].points;
    // The starting best lies far above pickRadius, so the first point within the radius always
    // replaces it; the strict d < best keeps the earlier of two equal distances.
    double best = 999999999.0;
    int32_t nearest = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A press at (10,10) and a point at (13,14) give d = 5, which is not below 5, so that
        // point is missed.
        const double dx = std::abs(at.X - points[i].point.X);
        const double dy = std::abs(at.Y - points[i].point.Y);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < pickRadius && d < best) {
            best = d;
            nearest = static_cast<int32_t>(i);
        }
    }
    return nearest;
}

int32_t rectangleAt(const Workspace& ws, TPoint at)
{
    if (!hasCurrentImage(ws))
        return -1;
    const auto& rectangles = ws.rectangles[ws.indexImage].rectangles;
    double best = 999999999999999.0;
    int32_t smallest = -1;
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
        const trectangle& r = rectangles[i];
        // Inclusive bounds expect topleft to be the smaller corner, as placement leaves it.
        if (at.X < r.topleft.X || at.X > r.bottomright.X || at.Y < r.topleft.Y || at.Y > r.bottomright.Y)
            continue;
        // The area decides among nested rectangles: boxes of 100x100 and 10x10 that both hold the
        // press give the 10x10 one.
        const double area = std::abs((r.bottomright.Y - r.topleft.Y) * (r.bottomright.X - r.topleft.X));
        if (area < best) {
            best = area;
            smallest = static_cast<int32_t>(i);
        }
    }
    return smallest;
}

void pickPolygon(Workspace& ws, TPoint at)
{
    if (const int32_t i = polygonAt(ws, at); i >= 0)
        ws.polygoneSelected = i;
}

void pickPoint(Workspace& ws, TPoint at)
{
    if (const int32_t i = pointAt(ws, at); i >= 0)
        ws.pointselected = i;
}

void pickRectangle(Workspace& ws, TPoint at)
{
    if (const int32_t i = rectangleAt(ws, at); i >= 0)
        ws.rectangleselected = i;
}

}  // namespace tracewell
