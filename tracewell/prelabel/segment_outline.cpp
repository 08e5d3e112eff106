#include "prelabel/segment_outline.hpp"

#include "geometry/polyline_simplification.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace tracewell {

namespace {

constexpr double simplification = 1.0;  // pixels the polygon may stray from the mask's contour

// A span [first, last) of pixels covering [from, to), clamped to [0, size).
cv::Range pixelsOf(double from, double to, int size)
{
    const int first = static_cast<int>(std::clamp(std::floor(from), 0.0, static_cast<double>(size)));
    const int last = static_cast<int>(std::clamp(std::ceil(to), 0.0, static_cast<double>(size)));
    return {first, std::max(first, last)};
}

}  // namespace

std::vector<TPoint> segmentOutline(const cv::Mat& prototypes, const std::vector<float>& coefficients,
                                   const cv::Rect2d& box, const Letterbox& fit, cv::Size picture)
{
    const int masks = prototypes.size[1], rows = prototypes.size[2], cols = prototypes.size[3];
    const double toProtoX = static_cast<double>(cols) / fit.width, toProtoY = static_cast<double>(rows) / fit.height;

    // The box in the picture, and the prototypes' cells under it (and one beyond, for interpolation).
    const cv::Range xs = pixelsOf(fit.pictureX(box.x), fit.pictureX(box.x + box.width), picture.width);
    const cv::Range ys = pixelsOf(fit.pictureY(box.y), fit.pictureY(box.y + box.height), picture.height);
    const cv::Range us = pixelsOf(box.x * toProtoX - 1, (box.x + box.width) * toProtoX + 1, cols);
    const cv::Range vs = pixelsOf(box.y * toProtoY - 1, (box.y + box.height) * toProtoY + 1, rows);
    if (xs.size() == 0 || ys.size() == 0 || us.size() == 0 || vs.size() == 0)
        return {};

    // The mask's logit over those cells: the coefficients weighing the prototypes.
    cv::Mat logit(vs.size(), us.size(), CV_32F, cv::Scalar(0));
    const float* planes = prototypes.ptr<float>();
    for (int m = 0; m < masks; ++m) {
        const float weight = coefficients[static_cast<std::size_t>(m)];
        const float* plane = planes + static_cast<std::size_t>(m) * rows * cols;
        for (int v = vs.start; v < vs.end; ++v) {
            float* out = logit.ptr<float>(v - vs.start);
            const float* in = plane + static_cast<std::size_t>(v) * cols;
            for (int u = us.start; u < us.end; ++u)
                out[u - us.start] += weight * in[u];
        }
    }

    // Each picture pixel's centre, in the cells: cell = (x + 0.5) * scale + left) * toProto - 0.5.
    const double ax = fit.scale * toProtoX, ay = fit.scale * toProtoY;
    const cv::Matx23d pictureToCells(ax, 0, (xs.start + 0.5) * ax + fit.left * toProtoX - 0.5 - us.start,  //
                                     0, ay, (ys.start + 0.5) * ay + fit.top * toProtoY - 0.5 - vs.start);
    cv::Mat sampled;
    cv::warpAffine(logit, sampled, pictureToCells, cv::Size(xs.size(), ys.size()), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_REPLICATE);
    const cv::Mat inside = sampled > 0;  // the sigmoid above one half

    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(inside, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE, cv::Point(xs.start, ys.start));
    const auto largest = std::max_element(contours.begin(), contours.end(), [](const auto& a, const auto& b) {
        return cv::contourArea(a) < cv::contourArea(b);
    });
    if (largest == contours.end())
        return {};
    std::vector<TPoint> ring;
    ring.reserve(largest->size());
    for (const cv::Point& p : *largest)
        ring.emplace_back(p.x, p.y);
    ring = simplifyRing(ring, simplification);
    if (ring.size() < 3)
        return {};
    return ring;
}

}  // namespace tracewell
