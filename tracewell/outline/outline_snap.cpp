/*
 * Goes round the polygon edge by edge and asks edgePath for the path between the two vertices. A
 * path is kept only when its stray from the straight edge lies between minShift and the tolerance,
 * and when its mean edge strength beats the straight edge's by strongerBy. Otherwise the vertex
 * alone is kept. Edge strength is worked once over the polygon's surroundings, which are widened
 * by the tolerance so that every accepted path lies inside them.
 */
#include "outline/outline_snap.hpp"

#include "geometry/polygon_geometry.hpp"
#include "outline/edge_path.hpp"
#include "outline/edge_strength.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tracewell {

namespace {

// The rectangle around the polygon with `margin` pixels on every side, within the picture (a
// vertex stored far outside it must not overflow the rectangle's integers).
cv::Rect surroundings(const std::vector<TPoint>& polygon, double margin, const cv::Mat& picture)
{
    // Bounding box of the vertices, in double so that any coordinate fits.
    double left = polygon.front().X, right = left, top = polygon.front().Y, bottom = top;
    for (const TPoint& p : polygon) {
        left = std::min<double>(left, p.X);
        right = std::max<double>(right, p.X);
        top = std::min<double>(top, p.Y);
        bottom = std::max<double>(bottom, p.Y);
    }
    // Example: a margin of 3 gives m = 5, two pixels beyond the rounded margin.
    const double m = std::ceil(margin) + 2;
    // Clamping in double before the cast keeps an out-of-range coordinate from overflowing int.
    const auto within = [](double v, int size) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size))); };
    const int x0 = within(std::floor(left - m), picture.cols);
    const int y0 = within(std::floor(top - m), picture.rows);
    // The +1 turns the inclusive right side into an exclusive end. Example: xs from 10 to 50 with
    // m = 5 give x0 = 5, x1 = 56, width 51.
    const int x1 = within(std::ceil(right + m) + 1, picture.cols);
    const int y1 = within(std::ceil(bottom + m) + 1, picture.rows);
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far the path strays from the straight edge it would replace (exact: the segment routines
// round their crossings to whole pixels).
double strayOf(const std::vector<TPoint>& path, TPoint from, TPoint to)
{
    const double ex = to.X - from.X;
    const double ey = to.Y - from.Y;
    const double squared = ex * ex + ey * ey;
    double stray = 0;
    for (const TPoint& p : path) {
        const double px = p.X - from.X;
        const double py = p.Y - from.Y;
        // Projects onto the segment, clamped to its ends; for equal ends the distance to `from` is
        // used.
        const double t = squared > 0 ? std::clamp((px * ex + py * ey) / squared, 0.0, 1.0) : 0.0;
        stray = std::max(stray, std::hypot(px - t * ex, py - t * ey));
    }
    return stray;
}

}  // namespace

std::vector<TPoint> snapOutline(const cv::Mat& picture, const std::vector<TPoint>& polygon, double epsilon,
                                const EdgeSettings& settings, const SnapSettings& snap)
{
    if (polygon.size() < 3)
        return polygon;
    // Example: an area of 10000 px² gives sqrt 100 × 0.055 = 5.5 px, above minTolerance.
    const double tolerance = std::max(snap.minTolerance, snap.toleranceShare * std::sqrt(getArea({polygon, {}})));
    const EdgeStrength strength(picture, surroundings(polygon, tolerance, picture));
    std::vector<TPoint> snapped;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const TPoint from = polygon[i];
        const TPoint to = polygon[(i + 1) % polygon.size()];
        // A repeated vertex adds nothing; the next edge starts from the same point.
        if (from == to)
            continue;
        const std::vector<TPoint> path = edgePath(picture, from, to, epsilon, settings);
        // A path of two points is the straight edge itself, so its stray is 0 and it fails
        // minShift.
        const double stray = path.size() > 2 ? strayOf(path, from, to) : 0;
        const double length = std::hypot(to.X - from.X, to.Y - from.Y);
        // Example: a 20 px edge with tolerance 5.5 caps the stray at min(5.5, 12) = 5.5; a stray
        // of 3 passes when the path's strength is above 1.5 times the edge's.
        const bool follows = stray >= snap.minShift && stray <= std::min(tolerance, snap.edgeShare * length) &&
                             strength.along(path) > snap.strongerBy * strength.along({from, to});
        if (follows)
            snapped.insert(snapped.end(), path.begin(), path.end() - 1);  // `to` starts the next edge
        else
            snapped.push_back(from);
    }
    // Too few vertices left, for example after repeated vertices are skipped, keeps the original.
    return snapped.size() >= 3 ? snapped : polygon;
}

}  // namespace tracewell
