#pragma once
// Geometry and identity of annotation shapes. A polygon's edges run from vertex i-1 to vertex i
// for i = 0..n-1 (vertex -1 being the last), so the closing edge comes first.

#include "model/annotations.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tracewell {

struct Workspace;

// Anchor of the polygon's number label: the mean of unit-step samples along the outline; nothing
// for a polygon without vertices, which its caller skips or reports.
std::optional<TPoint> centrePolygone(const tpolygon& p);

// A copy of `p` (its vertices, what its file held) with the class `classe`.
tpolygon recopiePolygone(const tpolygon& p, const std::string& classe);
// The imports' and editing's identity of polygons: the same vertices in the same order, class ignored.
bool egalePolygones(const tpolygon& p1, const tpolygon& p2);

// The vertices of an imported ring: our own files repeat the first vertex at the end, other tools'
// usually do not, so the last one goes only when it equals the first.
void dropClosingVertex(std::vector<TPoint>& vertices);

// Even-odd rule with a downward vertical ray; a ray through a vertex counts both edges there.
bool pointDansPolygone(const tpolygon& polygone, TPoint point_);

// 0 inside; otherwise the smallest edge distance (999999999.0 for a polygon without vertices).
double distanceAPolygone(const tpolygon& polygone, TPoint p);

// The area enclosed by the outline (the shoelace area, by trapezoids), never negative.
double getArea(const tpolygon& polygone);

// Last index of a polygon equal to `polygone_` in image `indexImage`'s list, or -1.
int32_t indexPolygone(const Workspace& ws, const tpolygon& polygone_, int32_t indexImage);

// The identity of rectangles: the same corners, class ignored.
bool egaleRectangles(const trectangle& R1, const trectangle& R2);

}  // namespace tracewell
