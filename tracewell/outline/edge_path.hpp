#pragma once
// The outline between two anchors along the picture's edges, simplified: what joins two clicks of
// the magnetic polygon, and what may replace an edge of a snapped polygon (outline_snap).

#include "model/annotations.hpp"
#include "outline/edge_settings.hpp"

#include <opencv2/core/mat.hpp>

#include <vector>

namespace tracewell {

class EdgeMap;

// Douglas-Peucker tolerance of a traced path, in image pixels.
constexpr double defaultOutlineEpsilon = 1.0;

// The longer side, in pixels, of the region a path between two anchors is worked on: larger
// regions are scaled down to it.
constexpr int anchorPathWorkSide = 400;

// `map`'s path to `to`, simplified at `epsilon` (at least one step of the map), or the straight
// edge when the path strays more than the settings allow. Both anchors end it.
std::vector<TPoint> simplifiedPath(const EdgeMap& map, TPoint to, double epsilon, const EdgeSettings& settings);

// The path from `from` to `to` on `picture`, worked on the region around them.
std::vector<TPoint> edgePath(const cv::Mat& picture, TPoint from, TPoint to, double epsilon,
                             const EdgeSettings& settings = {});

}  // namespace tracewell
