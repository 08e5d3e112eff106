/*
 * Decodes an image file into 8-bit blue-green-red. JPEGs go through decodeJpeg, and its
 * red-green-blue result is reordered. Every other kind goes through decodeStoredPicture, and
 * asColour then reduces its depth and channel count. Decoding errors are rethrown with the file's
 * name.
 */
#include "io/colour_picture.hpp"

#include "io/file_io.hpp"
#include "io/image_kind.hpp"
#include "io/jpeg_codec.hpp"
#include "io/stored_picture.hpp"

#include <opencv2/imgproc.hpp>

#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// Any depth and channel count of the other kinds, as 8-bit blue-green-red.
cv::Mat asColour(cv::Mat picture)
{
    // 16-bit samples are divided by 256, so 65535 gives 255.996, which saturates to 255. Other
    // depths convert unscaled, and values outside 0..255 saturate.
    if (picture.depth() == CV_16U)
        picture.convertTo(picture, CV_8U, 1 / 256.0);
    else if (picture.depth() != CV_8U)
        picture.convertTo(picture, CV_8U);
    cv::Mat colour;
    switch (picture.channels()) {
    case 1: cv::cvtColor(picture, colour, cv::COLOR_GRAY2BGR); break;
    case 4: cv::cvtColor(picture, colour, cv::COLOR_BGRA2BGR); break;
    // Three channels are taken as already blue-green-red, and any other count passes through
    // unchanged.
    default: colour = picture;
    }
    return colour;
}

}  // namespace

cv::Mat loadColourPicture(const fs::path& file)
{
    const std::vector<uint8_t> bytes = readFileBytes(file);  // its message names the file
    try {
        if (imageKindOfBytes(bytes.data(), bytes.size()) != ImageKind::Jpeg)
            return asColour(decodeStoredPicture(bytes));
        Picture decoded = decodeJpeg(bytes);
        // This header wraps decoded.rgb without copying it. cvtColor writes a new matrix, so the
        // returned picture outlives `decoded`.
        const cv::Mat rgb(decoded.height, decoded.width, CV_8UC3, decoded.rgb.data());
        cv::Mat colour;
        cv::cvtColor(rgb, colour, cv::COLOR_RGB2BGR);
        return colour;
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("\"" + file.string() + "\" is not a readable image: " + error.what());
    }
}

}  // namespace tracewell
