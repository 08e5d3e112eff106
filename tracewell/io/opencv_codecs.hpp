#pragma once
// OpenCV's imgcodecs, loaded the first time a picture needs it instead of at the program's start:
// with it come GDAL, GDCM, Poppler and a hundred more libraries, 0.15 s of processor and 40 MB at
// every start of tracewell-batch, for pictures that a folder of JPEGs never holds.

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tracewell {

// cv::imdecode and cv::imencode themselves. Throw std::runtime_error when the library cannot be
// loaded, and cv::Exception as OpenCV does.
cv::Mat imdecode(const cv::Mat& bytes, int flags);
bool imencode(const std::string& extension, const cv::Mat& picture, std::vector<uint8_t>& bytes,
              const std::vector<int>& parameters);

}  // namespace tracewell
