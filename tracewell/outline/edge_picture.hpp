#pragma once
// The picture edge paths are traced on: an image file decoded whole, 8-bit colour in OpenCV's
// blue-green-red order, whatever its kind and depth.

#include <opencv2/core/mat.hpp>

#include <filesystem>

namespace tracewell {

// Throws std::runtime_error naming the file when it cannot be read or decoded.
cv::Mat loadEdgePicture(const std::filesystem::path& file);

// The picture of one image file, decoded once and kept while the file stays the same: the window
// traces many paths on the image it shows.
class EdgePictureCache {
public:
    // Throws like loadEdgePicture.
    const cv::Mat& of(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::filesystem::file_time_type modified_;
    cv::Mat picture_;
};

}  // namespace tracewell
