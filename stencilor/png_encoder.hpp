#pragma once
// Writes a mask as the same 8-bit colour PNG OpenCV's imwrite makes (RGB, no alpha, no interlace),
// decoded pixel for pixel alike, in less time: the encoding is most of a mask's cost. Rows take
// the PNG "sub" filter, as imwrite's default does, and libdeflate compresses them (about twice as
// fast as zlib at imwrite's fastest setting, and smaller).

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <vector>

struct libdeflate_compressor;

class PngEncoder {
public:
    PngEncoder();
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The PNG file of a 3-channel 8-bit BGR image. Stays valid until the next call.
    const std::vector<uint8_t>& encode(const cv::Mat& bgr);

private:
    // Filters every row into rows_; returns the share of zero bytes, which tells how repetitive
    // the content is.
    double filterRows(const cv::Mat& bgr);

    libdeflate_compressor* fastest_;  // level 1: photos, where it is both fast and small
    libdeflate_compressor* runs_;     // level 2: long runs (binary masks), where level 1 is slower and bigger
    // Kept from one image to the next, so a mask of the usual size costs no fresh memory pages.
    std::vector<uint8_t> rows_;       // filter byte and filtered RGB of each row, one after the other
    std::vector<uint8_t> stream_;     // the zlib stream of rows_
    std::vector<uint8_t> file_;
};
