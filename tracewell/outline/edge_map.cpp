#include "outline/edge_map.hpp"

#include "foundations/rounding.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tracewell {

namespace {

int clampTo(int value, int low, int high) { return std::min(std::max(value, low), high); }

// The position moved into the region, kept real: an anchor keeps its value.
TPoint clampInto(TPoint p, const cv::Rect& r)
{
    return {std::clamp(p.X, static_cast<double>(r.x), static_cast<double>(r.x + r.width - 1)),
            std::clamp(p.Y, static_cast<double>(r.y), static_cast<double>(r.y + r.height - 1))};
}

}  // namespace

EdgeMap::EdgeMap(const cv::Mat& picture, cv::Rect region, int workSide, TPoint source, const EdgeSettings& settings)
    : region_(region & cv::Rect(0, 0, picture.cols, picture.rows))
{
    if (region_.empty())
        region_ = cv::Rect(clampTo(roundHalfEven(source.X), 0, picture.cols - 1),
                           clampTo(roundHalfEven(source.Y), 0, picture.rows - 1), 1, 1);
    const int longer = std::max(region_.width, region_.height);
    scale_ = longer > workSide ? static_cast<double>(workSide) / longer : 1.0;
    cv::Mat scaled = picture(region_);
    if (scale_ < 1) {
        cv::resize(scaled, scaled, cv::Size(), scale_, scale_, cv::INTER_AREA);
        scale_ = static_cast<double>(scaled.cols) / region_.width;  // the size resize really chose
    }
    // A faint fixed grain: on perfectly flat picture the gradient has no direction, and the
    // scissors' map then loops instead of leading back to the source.
    cv::Mat grain(scaled.size(), scaled.type());
    cv::RNG(20240517).fill(grain, cv::RNG::UNIFORM, 0, 3);
    cv::Mat work;
    cv::add(scaled, grain, work);
    mapSize_ = work.size();
    if (settings.canny)
        scissors_.setEdgeFeatureCannyParameters(settings.cannyLow, settings.cannyHigh);
    else
        scissors_.setEdgeFeatureZeroCrossingParameters(settings.zeroCrossingMinGradient);
    scissors_.setWeights(settings.weightNonEdge, settings.weightDirection, settings.weightMagnitude);
    scissors_.setGradientMagnitudeMaxLimit(settings.gradientLimit);
    scissors_.applyImage(work);
    source_ = clampInto(source, region_);
    scissors_.buildMap(toMap(source_));
}

cv::Point EdgeMap::toMap(TPoint p) const
{
    // Pixel centres: image pixel x covers map pixels from x * scale to (x + 1) * scale.
    const auto along = [&](double value, int origin, int size) {
        return clampTo(static_cast<int>(std::floor((std::nearbyint(value) - origin + 0.5) * scale_)), 0, size - 1);
    };
    return {along(p.X, region_.x, mapSize_.width), along(p.Y, region_.y, mapSize_.height)};
}

TPoint EdgeMap::toImage(cv::Point p) const
{
    const auto along = [&](int value, int origin, int size) {
        return clampTo(origin + static_cast<int>(std::lround((value + 0.5) / scale_ - 0.5)), origin, origin + size - 1);
    };
    return {static_cast<double>(along(p.x, region_.x, region_.width)),
            static_cast<double>(along(p.y, region_.y, region_.height))};
}

std::vector<TPoint> EdgeMap::pathTo(TPoint target) const
{
    target = clampInto(target, region_);
    std::vector<cv::Point> found;
    try {
        scissors_.getContour(toMap(target), found);
    } catch (const cv::Exception&) {
        found.clear();  // a map that loops after all: the straight edge
    }
    // The map's end pixels stand for the anchors, which end the path themselves.
    std::vector<TPoint> path{source_};
    for (std::size_t i = 1; i + 1 < found.size(); ++i) {
        const TPoint at = toImage(found[i]);
        if (!(path.back() == at))
            path.push_back(at);
    }
    if (!(path.back() == target))
        path.push_back(target);
    return path;
}

cv::Rect pixelsAround(TPoint a, TPoint b, int margin)
{
    const int left = static_cast<int>(std::floor(std::min(a.X, b.X))) - margin;
    const int top = static_cast<int>(std::floor(std::min(a.Y, b.Y))) - margin;
    const int right = static_cast<int>(std::ceil(std::max(a.X, b.X))) + margin;
    const int bottom = static_cast<int>(std::ceil(std::max(a.Y, b.Y))) + margin;
    return {left, top, right - left + 1, bottom - top + 1};
}

cv::Rect pathRegion(TPoint a, TPoint b, const EdgeSettings& settings)
{
    const double distance = std::hypot(b.X - a.X, b.Y - a.Y);
    return pixelsAround(a, b, std::max(settings.minMargin, static_cast<int>(std::ceil(settings.marginShare * distance))));
}

}  // namespace tracewell
