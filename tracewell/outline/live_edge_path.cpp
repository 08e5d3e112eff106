#include "outline/live_edge_path.hpp"

#include "outline/edge_path.hpp"

#include <algorithm>
#include <cmath>

namespace tracewell {

namespace {

// The region a new map covers: the anchor and the pointer with room around them as wide as their
// distance, so that the pointer can go on moving that way before the map is built again.
cv::Rect liveRegion(TPoint anchor, TPoint pointer)
{
    const double distance = std::hypot(pointer.X - anchor.X, pointer.Y - anchor.Y);
    return pixelsAround(anchor, pointer, std::max(32, static_cast<int>(std::ceil(distance))));
}

}  // namespace

bool LiveEdgePath::fits(const cv::Mat& picture, TPoint anchor, TPoint pointer) const
{
    if (!map_ || picture_ != &picture || !(map_->source() == anchor) || !map_->holds(pointer))
        return false;
    // A map built for a far pointer is coarse; near the anchor a finer one pays off.
    const double distance = std::hypot(pointer.X - anchor.X, pointer.Y - anchor.Y);
    return map_->step() <= 1 || distance * 4 >= std::max(map_->region().width, map_->region().height) / 2.0;
}

std::vector<TPoint> LiveEdgePath::path(const cv::Mat& picture, TPoint anchor, TPoint pointer, double epsilon)
{
    built_ = !fits(picture, anchor, pointer);
    if (built_) {
        map_.emplace(picture, liveRegion(anchor, pointer), liveWorkSide, anchor, settings_);
        picture_ = &picture;
    }
    if (!map_->holds(anchor) || !map_->holds(pointer) || !(map_->source() == anchor))
        return anchor == pointer ? std::vector<TPoint>{anchor} : std::vector<TPoint>{anchor, pointer};  // off the picture
    return simplifiedPath(*map_, pointer, epsilon, settings_);
}

}  // namespace tracewell
