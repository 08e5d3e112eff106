#pragma once
// An image file decoded whole, 8-bit colour in OpenCV's blue-green-red order, whatever its kind and
// depth: what the outline tools trace edges on and a model looks at.

#include <opencv2/core/mat.hpp>

#include <filesystem>

namespace tracewell {

// Throws std::runtime_error naming the file when it cannot be read or decoded.
cv::Mat loadColourPicture(const std::filesystem::path& file);

}  // namespace tracewell
