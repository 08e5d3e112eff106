/*
 * Measures and compares annotation polygons. Every routine walks the edges through forEachEdge,
 * starting with the closing edge, and measures them through Segment_. The label anchor samples the
 * outline, the hit test counts crossings of a downward ray, the distance takes the nearest edge,
 * and the area sums signed trapezoids.
 */
#include "geometry/polygon_geometry.hpp"

#include "geometry/segment.hpp"
#include "model/workspace.hpp"

#include <cmath>
#include <cstdlib>

namespace tracewell {

namespace {

// Calls f(A, B) for every edge, the closing edge (last -> first) first.
template <typename F>
void forEachEdge(const tpolygon& p, F f)
{
    const auto& v = p.points;
    for (std::size_t i = 0; i < v.size(); ++i)
        f(v[i == 0 ? v.size() - 1 : i - 1], v[i]);
}

}  // namespace

std::optional<TPoint> centrePolygone(const tpolygon& p)
{
    double sumX = 0;
    double sumY = 0;
    long long count = 0;
    forEachEdge(p, [&](TPoint A, TPoint B) {
        const Segment_ edge(A, B);
        const double L = edge.getLength();
        const double theta = edge.getAngle();
        // getAngle gives the line's angle in (-π/2, π/2) whatever the edge's direction, so the
        // unit step takes its magnitudes from that angle and its signs from the ends.
        double ux = std::abs(std::cos(theta));
        double uy = std::abs(std::sin(theta));
        if (A.X > B.X)
            ux = -ux;
        if (A.Y > B.Y)
            uy = -uy;
        const auto steps = static_cast<long long>(std::ceil(L));
        // Samples k = 0 … ceil(L): the edge (0, 0)–(3, 0) adds x = 0, 1, 2, 3 at y = 0, four
        // samples, so a longer edge weighs more in the mean.
        for (long long k = 0; k <= steps; ++k) {
            sumX += A.X + static_cast<double>(k) * ux;
            sumY += A.Y + static_cast<double>(k) * uy;
            ++count;
        }
    });
    if (count == 0)
        return std::nullopt;
    return TPoint{std::nearbyint(sumX / static_cast<double>(count)), std::nearbyint(sumY / static_cast<double>(count))};
}

tpolygon recopiePolygone(const tpolygon& p, const std::string& classe)
{
    tpolygon copy = p;  // what its file held goes with it
    copy.classe = classe;
    return copy;
}

bool egalePolygones(const tpolygon& p1, const tpolygon& p2)
{
    return p1.points == p2.points;
}

void dropClosingVertex(std::vector<TPoint>& vertices)
{
    if (vertices.size() > 1 && vertices.back() == vertices.front())
        vertices.pop_back();
}

bool pointDansPolygone(const tpolygon& polygone, TPoint point_)
{
    // Image y grows downward, so this ray runs from the point down to y = 999999.
    const Segment_ ray(point_, TPoint{point_.X, 999999});
    int crossings = 0;
    forEachEdge(polygone, [&](TPoint A, TPoint B) {
        if (Segment_(A, B).intersection(ray) != noCrossing)
            ++crossings;
    });
    return crossings % 2 == 1;
}

double distanceAPolygone(const tpolygon& polygone, TPoint p)
{
    if (pointDansPolygone(polygone, p))
        return 0;
    double held = 999999999.0;
    forEachEdge(polygone, [&](TPoint A, TPoint B) {
        const double d = Segment_(A, B).distance(p);
        if (d < held)
            held = d;
    });
    return held;
}

double getArea(const tpolygon& polygone)
{
    // Signed trapezoids down to the line y = 999999: the shoelace area for images of any real size.
    double aire = 0;
    forEachEdge(polygone, [&](TPoint A, TPoint B) {
        // Each trapezoid lies between the edge and the line y = 999999. Edges running right add,
        // edges running left subtract, vertical edges add nothing, and the parts outside the
        // outline cancel; the abs below makes the result independent of the winding.
        const TPoint plusBas = A.Y > B.Y ? A : B;
        const TPoint plusHaut = A.Y > B.Y ? B : A;
        const double dx = std::abs(plusHaut.X - plusBas.X);
        const double dy = std::abs(plusHaut.Y - plusBas.Y);
        const double aireTriangle = dx * dy / 2;
        const double aireRectangle = dx * std::abs(999999.0 - plusBas.Y);
        const double aireTrapeze = aireTriangle + aireRectangle;
        aire += A.X < B.X ? aireTrapeze : -aireTrapeze;
    });
    return std::abs(aire);
}

int32_t indexPolygone(const Workspace& ws, const tpolygon& polygone_, int32_t indexImage)
{
    const auto& list = ws.imagesContent.at(static_cast<std::size_t>(indexImage)).polygones;
    int32_t found = -1;
    // There is no break, so a later equal polygon replaces an earlier match.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (egalePolygones(polygone_, list[i]))
            found = static_cast<int32_t>(i);
    return found;
}

bool egaleRectangles(const trectangle& R1, const trectangle& R2)
{
    return R1.topleft == R2.topleft && R1.bottomright == R2.bottomright;
}

}  // namespace tracewell
