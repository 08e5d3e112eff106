#pragma once
// The cheapest paths along the edges of one rectangle of a picture from one source pixel: OpenCV's
// intelligent scissors on that rectangle, scaled down so that its longer side has at most a given
// number of pixels. Building the map is the costly part; a path to any pixel of the rectangle is
// then read off it.

#include "model/annotations.hpp"
#include "outline/edge_settings.hpp"

#include <opencv2/core/mat.hpp>
#include <opencv2/imgproc/segmentation.hpp>

#include <vector>

namespace tracewell {

class EdgeMap {
public:
    // `picture`: 8-bit grey or colour (blue-green-red). `region` is clipped to it; `source` is
    // clamped into the region.
    EdgeMap(const cv::Mat& picture, cv::Rect region, int workSide, TPoint source, const EdgeSettings& settings);

    TPoint source() const { return source_; }
    const cv::Rect& region() const { return region_; }
    // Image pixels per pixel of the map: 1 when the region was not scaled down.
    double step() const { return 1 / scale_; }
    bool holds(TPoint p) const
    {
        return p.X >= region_.x && p.Y >= region_.y && p.X <= region_.x + region_.width - 1 &&
               p.Y <= region_.y + region_.height - 1;
    }

    // The path from the source to `target` (clamped into the region), in image pixels, both ends
    // included and exact, no two consecutive equal.
    std::vector<TPoint> pathTo(TPoint target) const;

private:
    cv::Point toMap(TPoint p) const;
    TPoint toImage(cv::Point p) const;

    cv::Rect region_;
    double scale_ = 1;
    TPoint source_;
    cv::Size mapSize_;
    cv::segmentation::IntelligentScissorsMB scissors_;
};

// The rectangle of whole pixels that holds a and b with `margin` pixels around them.
cv::Rect pixelsAround(TPoint a, TPoint b, int margin);

// The rectangle that holds a and b with the settings' margin around them.
cv::Rect pathRegion(TPoint a, TPoint b, const EdgeSettings& settings);

}  // namespace tracewell
