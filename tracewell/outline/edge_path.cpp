/*
 * Joins two anchors along the picture's edges: edgePath builds an EdgeMap on the region around
 * them, starting at `from`, and hands it to simplifiedPath. That reads the map's path to `to`,
 * keeps it only when it is not much longer than the straight distance, and simplifies it. A map
 * can also be built once and passed to simplifiedPath for many targets.
 */
#include "outline/edge_path.hpp"

#include "geometry/picture_clip.hpp"
#include "geometry/polyline_simplification.hpp"
#include "outline/edge_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tracewell {

namespace {

// Sum of the Euclidean lengths of consecutive segments; 0 for a path of fewer than two points.
double lengthOf(const std::vector<TPoint>& path)
{
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += std::hypot(path[i].X - path[i - 1].X, path[i].Y - path[i - 1].Y);
    return length;
}

}  // namespace

std::vector<TPoint> simplifiedPath(const EdgeMap& map, TPoint to, double epsilon, const EdgeSettings& settings)
{
    const TPoint from = map.source();
    const std::vector<TPoint> path = map.pathTo(to);
    const double straight = std::hypot(to.X - from.X, to.Y - from.Y);
    // The straight distance is raised to one map step so that equal or very close anchors still
    // have a limit. Example: straight 10, step 2.5, maxDetour 3 gives a limit of 30, so a path of
    // 35 is replaced by the straight edge.
    if (lengthOf(path) > settings.maxDetour * std::max(straight, map.step()))
        return from == to ? std::vector<TPoint>{from} : std::vector<TPoint>{from, to};
    // The map's path is only exact to one of its steps, so a finer tolerance would keep its
    // staircase.
    return simplifyPolyline(path, std::max(epsilon, map.step()));
}

std::vector<TPoint> edgePath(const cv::Mat& picture, TPoint from, TPoint to, double epsilon, const EdgeSettings& settings)
{
    const PictureArea whole{picture.cols, picture.rows};
    // With either anchor off the picture no map is built, and the straight edge is returned.
    if (!insidePicture(from, whole) || !insidePicture(to, whole))
        return from == to ? std::vector<TPoint>{from} : std::vector<TPoint>{from, to};  // no picture to follow
    const EdgeMap map(picture, pathRegion(from, to, settings), anchorPathWorkSide, from, settings);
    return simplifiedPath(map, to, epsilon, settings);
}

}  // namespace tracewell
