#pragma once
// The picture edge paths are traced on (io/colour_picture.hpp), kept while the image stays the same.

#include <opencv2/core/mat.hpp>

#include <filesystem>

namespace tracewell {

// The picture of one image file, decoded once and kept while the file stays the same: the window
// traces many paths on the image it shows.
class EdgePictureCache {
public:
    // Throws like loadColourPicture.
    const cv::Mat& of(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::filesystem::file_time_type modified_;
    cv::Mat picture_;
};

}  // namespace tracewell
