#pragma once
// How strongly a line runs along the picture's edges: the mean gradient magnitude under it, the
// picture slightly smoothed so that a line a pixel off an edge still sees most of it. Worked once
// on a region (a polygon's surroundings) and then read for many lines.

#include "model/annotations.hpp"

#include <opencv2/core/mat.hpp>

#include <vector>

namespace tracewell {

class EdgeStrength {
public:
    // `picture`: 8-bit grey or colour (blue-green-red); `region` is clipped to it.
    EdgeStrength(const cv::Mat& picture, cv::Rect region);

    // The mean gradient magnitude along the polyline, sampled about once a pixel; a sample outside
    // the region counts as flat picture. 0 for a line of no length.
    double along(const std::vector<TPoint>& line) const;

private:
    double at(double x, double y) const;

    cv::Rect region_;
    cv::Mat magnitude_;  // 32-bit float, over region_
};

}  // namespace tracewell
