/*
 * Computes how a picture fits inside a model's input and draws it there. letterboxOf gives the
 * scale, scaled size and offsets that letterboxed uses to place the picture and that Letterbox's
 * methods use to map positions back.
 */
#include "prelabel/letterbox.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace tracewell {

namespace {

constexpr double padGrey = 114;  // the grey YOLO trainers pad with

}  // namespace

Letterbox letterboxOf(int pictureWidth, int pictureHeight, int inputWidth, int inputHeight)
{
    Letterbox fit;
    fit.width = inputWidth;
    fit.height = inputHeight;
    // The smaller ratio makes the whole picture fit: 1280×720 into 640×640 gives min(0.5, 0.889) =
    // 0.5, so 640×360 with top (640 − 360) / 2 = 140.
    fit.scale = std::min(static_cast<double>(inputWidth) / pictureWidth, static_cast<double>(inputHeight) / pictureHeight);
    // Halves to even, as the trainers' Python rounds.
    fit.scaledWidth = std::clamp(static_cast<int>(std::nearbyint(pictureWidth * fit.scale)), 1, inputWidth);
    fit.scaledHeight = std::clamp(static_cast<int>(std::nearbyint(pictureHeight * fit.scale)), 1, inputHeight);
    // Integer division leaves an odd leftover pixel on the right or bottom.
    fit.left = (inputWidth - fit.scaledWidth) / 2;
    fit.top = (inputHeight - fit.scaledHeight) / 2;
    return fit;
}

cv::Mat letterboxed(const cv::Mat& picture, const Letterbox& fit)
{
    cv::Mat input(fit.height, fit.width, CV_8UC3, cv::Scalar::all(padGrey));
    cv::Mat area = input(cv::Rect(fit.left, fit.top, fit.scaledWidth, fit.scaledHeight));
    // `area` shares the input's pixels, so resize fills the input's centre in place as long as the
    // picture is 8-bit with three channels.
    cv::resize(picture, area, area.size(), 0, 0, cv::INTER_LINEAR);
    return input;
}

}  // namespace tracewell
