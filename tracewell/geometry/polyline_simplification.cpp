/*
 * Simplifies traced outlines with Douglas-Peucker. simplifyPolyline first merges repeated
 * neighbours, then splits spans at their farthest vertex until each span's interior lies within
 * epsilon of its chord, marking the kept vertices in a flag vector. simplifyRing turns a closed
 * ring into two open lines that meet at the first vertex and at the vertex farthest from it,
 * simplifies each, and joins them.
 */
#include "geometry/polyline_simplification.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

namespace tracewell {

namespace {

// Distance from p to the segment a-b (to a when the segment is a point).
double distanceToSegment(TPoint p, TPoint a, TPoint b)
{
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double px = p.X - a.X;
    const double py = p.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return std::hypot(px, py);
    double t = (px * dx + py * dy) / length2;
    // Clamping t to 0 … 1 measures to the nearer end when the projection falls beyond the segment.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(px - t * dx, py - t * dy);
}

std::vector<TPoint> withoutRepeats(const std::vector<TPoint>& line)
{
    std::vector<TPoint> kept;
    kept.reserve(line.size());
    for (const TPoint& p : line)
        if (kept.empty() || !(kept.back() == p))
            kept.push_back(p);
    return kept;
}

}  // namespace

std::vector<TPoint> simplifyPolyline(const std::vector<TPoint>& line, double epsilon)
{
    const std::vector<TPoint> points = withoutRepeats(line);
    if (points.size() < 3)
        return points;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    // An explicit stack: a traced path may hold thousands of pixels.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        // With no interior vertex, farthest stays -1 and at stays first, so an epsilon of zero or
        // more pushes no new span.
        double farthest = -1;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = distanceToSegment(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > epsilon) {
            keep[at] = true;
            spans.push_back({first, at});
            spans.push_back({at, last});
        }
    }
    std::vector<TPoint> simplified;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (keep[i])
            simplified.push_back(points[i]);
    return simplified;
}

std::vector<TPoint> simplifyRing(const std::vector<TPoint>& ring, double epsilon)
{
    std::vector<TPoint> points = withoutRepeats(ring);
    while (points.size() > 1 && points.back() == points.front())
        points.pop_back();
    // Rings of three vertices or fewer come back with repeats merged but otherwise unchanged.
    if (points.size() < 4)
        return points;
    std::size_t far = 0;
    double farthest = -1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double d = std::hypot(points[i].X - points[0].X, points[i].Y - points[0].Y);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    // Example: the square (0, 0), (10, 0), (10, 10), (0, 10) has its far vertex at index 2; the
    // halves are (0, 0)…(10, 10) and (10, 10), (0, 10), (0, 0), and each keeps its middle corner
    // at epsilon 1.
    const std::vector<TPoint> firstHalf(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(far) + 1);
    std::vector<TPoint> secondHalf(points.begin() + static_cast<std::ptrdiff_t>(far), points.end());
    secondHalf.push_back(points.front());
    std::vector<TPoint> simplified = simplifyPolyline(firstHalf, epsilon);
    const std::vector<TPoint> rest = simplifyPolyline(secondHalf, epsilon);
    // The far vertex ends the first half and starts the second; the first vertex closes the second.
    simplified.insert(simplified.end(), rest.begin() + 1, rest.end() - 1);
    return simplified;
}

}  // namespace tracewell
