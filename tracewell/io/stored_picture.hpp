#pragma once
// The pictures of the kinds other than JPEG (PNG, WebP, TIFF, BMP), decoded and encoded by OpenCV's
// imgcodecs: the decoder the rasteriser already uses, so the program and stencilor read every file
// alike, and one library covers the four kinds with their 16-bit, grey, palette and alpha forms.
// They are taken as stored: no EXIF orientation is applied to them.

#include "io/image_kind.hpp"
#include "io/picture.hpp"
#include "io/screen_picture.hpp"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <vector>

namespace tracewell {

// Depth and channels kept (8 or 16 bits; grey, colour, colour with alpha), channels in OpenCV's
// blue-green-red order. Throws std::runtime_error when the bytes are no picture OpenCV reads.
cv::Mat decodeStoredPicture(const std::vector<uint8_t>& bytes);

// Encodes in the given kind, losing nothing: PNG, TIFF (LZW), BMP, lossless WebP. Throws
// std::runtime_error for a JPEG or a picture the kind cannot hold.
std::vector<uint8_t> encodeStoredPicture(const cv::Mat& picture, ImageKind kind);

// The picture turned as `type` says (the RotateFlipType of picture.hpp).
cv::Mat rotateFlip(const cv::Mat& picture, RotateFlipType type);

// 8-bit colour words for the screen (16 bits keep their high byte, grey is repeated in the three
// colours, alpha is left out). Throws std::runtime_error like decodeStoredPicture.
ScreenPicture decodeStoredForScreen(const std::vector<uint8_t>& bytes);

}  // namespace tracewell
