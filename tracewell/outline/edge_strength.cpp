/*
 * Smooths the region's grey values, takes Sobel derivatives and keeps their per-pixel magnitude.
 * Reads round a point to its pixel, and along() averages them at about one sample per pixel of the
 * polyline.
 */
#include "outline/edge_strength.hpp"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstddef>

namespace tracewell {

namespace {

constexpr double smoothing = 1.0;  // Gaussian sigma, pixels

}  // namespace

EdgeStrength::EdgeStrength(const cv::Mat& picture, cv::Rect region)
    : region_(region & cv::Rect(0, 0, picture.cols, picture.rows))
{
    // An empty region leaves magnitude_ empty, so that at() returns 0 for every point.
    if (region_.empty())
        return;
    cv::Mat grey;
    if (picture.channels() == 1)
        picture(region_).convertTo(grey, CV_32F);
    else {
        // Colour is taken as blue-green-red and converted to one grey channel before it becomes
        // float.
        cv::cvtColor(picture(region_), grey, cv::COLOR_BGR2GRAY);
        grey.convertTo(grey, CV_32F);
    }
    // An empty size lets the sigma choose the kernel size.
    cv::GaussianBlur(grey, grey, cv::Size(), smoothing);
    cv::Mat dx;
    cv::Mat dy;
    cv::Sobel(grey, dx, CV_32F, 1, 0);
    cv::Sobel(grey, dy, CV_32F, 0, 1);
    // Per pixel, the square root of dx² + dy².
    cv::magnitude(dx, dy, magnitude_);
}

double EdgeStrength::at(double x, double y) const
{
    // Rounds to the nearest pixel and then moves into the region's coordinates.
    const double column = std::round(x) - region_.x;
    const double row = std::round(y) - region_.y;
    // Written as a negated conjunction, so a NaN coordinate also falls out and reads as flat
    // picture.
    if (magnitude_.empty() || !(column >= 0 && row >= 0 && column < magnitude_.cols && row < magnitude_.rows))
        return 0;
    return magnitude_.at<float>(static_cast<int>(row), static_cast<int>(column));
}

double EdgeStrength::along(const std::vector<TPoint>& line) const
{
    double sum = 0;
    std::size_t samples = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double x0 = line[i - 1].X;
        const double y0 = line[i - 1].Y;
        const double dx = line[i].X - x0;
        const double dy = line[i].Y - y0;
        // Example: a segment of length 2.3 gives 3 samples at t = 1/6, 1/2 and 5/6; a segment of
        // length 0 gives none.
        const auto steps = static_cast<std::size_t>(std::ceil(std::hypot(dx, dy)));
        // The middles of `steps` equal parts: each piece of the line counts once, the ends included.
        for (std::size_t k = 0; k < steps; ++k) {
            const double t = (static_cast<double>(k) + 0.5) / static_cast<double>(steps);
            sum += at(x0 + t * dx, y0 + t * dy);
            ++samples;
        }
    }
    // A line with no samples, such as a single point or repeated points, gives 0 instead of
    // dividing by zero.
    return samples == 0 ? 0 : sum / static_cast<double>(samples);
}

}  // namespace tracewell
