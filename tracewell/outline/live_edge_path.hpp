#pragma once
// The edge path drawn live from the last anchor to the pointer, fast enough for every pointer move
// on a large photo: the map is built on a region around the anchor, scaled down to a small working
// size, and kept while the pointer moves inside it. Only a pointer leaving the region (or coming
// back so close that the kept map is too coarse for it) builds a new one.

#include "model/annotations.hpp"
#include "outline/edge_map.hpp"
#include "outline/edge_settings.hpp"

#include <opencv2/core/mat.hpp>

#include <optional>
#include <vector>

namespace tracewell {

// The longer side, in pixels, of a live map: small enough to be built within one pointer move.
constexpr int liveWorkSide = 160;

class LiveEdgePath {
public:
    explicit LiveEdgePath(EdgeSettings settings = {}) : settings_(settings) {}

    // The simplified path from `anchor` to `pointer` on `picture` (which must stay the same object
    // until forget()); both ends exact.
    std::vector<TPoint> path(const cv::Mat& picture, TPoint anchor, TPoint pointer, double epsilon);

    // Drops the kept map: the picture changed.
    void forget() { map_.reset(); }

    // True when the last path() built a map (for the benchmark).
    bool built() const { return built_; }

private:
    bool fits(const cv::Mat& picture, TPoint anchor, TPoint pointer) const;

    EdgeSettings settings_;
    std::optional<EdgeMap> map_;
    const cv::Mat* picture_ = nullptr;
    bool built_ = false;
};

}  // namespace tracewell
