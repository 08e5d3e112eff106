/*
 * Builds test pictures with known edges: a light ground with noise from a fixed seed, so each run
 * gets the same pixels, carrying a dark square or an antialiased disc. It also supplies the
 * square-border distance and the regular polygon that the outline tests measure against.
 */
#include "known_edges.hpp"

#include <opencv2/imgproc.hpp>

namespace tracewell {

cv::Mat lightPicture(int width, int height)
{
    const cv::Mat picture(height, width, CV_8UC3, cv::Scalar(190, 200, 210));
    cv::Mat noise(height, width, CV_8UC3);
    // Fixed seed 5; the noise is subtracted from the base colour so the ground varies slightly
    // below it.
    cv::RNG(5).fill(noise, cv::RNG::UNIFORM, 0, 12);
    return picture - noise;
}

cv::Mat squarePicture(int low, int high)
{
    cv::Mat picture = lightPicture(400, 400);
    cv::rectangle(picture, cv::Point(low, low), cv::Point(high, high), cv::Scalar(60, 50, 40), cv::FILLED);
    return picture;
}

cv::Mat discPicture(int radius)
{
    cv::Mat picture = lightPicture(400, 400);
    cv::circle(picture, cv::Point(200, 200), radius, cv::Scalar(40, 90, 160), cv::FILLED, cv::LINE_AA);
    return picture;
}

double distanceToSquareBorder(TPoint p, int low, int high)
{
    const double dx = std::min(std::abs(p.X - low), std::abs(p.X - high));
    const double dy = std::min(std::abs(p.Y - low), std::abs(p.Y - high));
    const bool alongX = p.X >= low - 2 && p.X <= high + 2;
    const bool alongY = p.Y >= low - 2 && p.Y <= high + 2;
    // A side counts only if the point lies within its span, with 2 pixels of slack; 1e9 rules the
    // other out, so (50, 50) against 100..299 gives 1e9.
    return std::min(alongY ? dx : 1e9, alongX ? dy : 1e9);
}

std::vector<TPoint> regularPolygon(int sides, int radius)
{
    std::vector<TPoint> polygon;
    for (int k = 0; k < sides; ++k)
        polygon.push_back({static_cast<int32_t>(std::lround(200 + radius * std::cos(2 * M_PI * k / sides))),
                           static_cast<int32_t>(std::lround(200 + radius * std::sin(2 * M_PI * k / sides)))});
    return polygon;
}

}  // namespace tracewell
