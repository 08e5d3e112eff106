#pragma once
// Pictures of the kinds other than JPEG, made with OpenCV by the tests themselves.

#include <opencv2/core/mat.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

// Every pixel different from its neighbours (a ramp in x, another in y, a third in the channels),
// so a turn, a flip or a lossy step shows. `bits` 8 or 16; `channels` 1, 3 or 4.
cv::Mat rampPicture(int width, int height, int bits, int channels);

// Written in the kind its extension names, losslessly (a ".webp" as lossless WebP).
void writePicture(const std::filesystem::path& file, const cv::Mat& picture);

// One file of each kind and form the folder lists, each of its own size.
struct MixedImage {
    std::string name;
    int width = 0;
    int height = 0;
};

// PNG (8-bit colour, 16-bit grey), WebP, TIFF (8-bit grey, 16-bit colour), BMP and JPEG, written
// into `folder`. Returned in the order the folder lists them.
std::vector<MixedImage> writeMixedImageFolder(const std::filesystem::path& folder);

}  // namespace tracewell
