#pragma once
// JPEG files made by the tests themselves.

#include "io/picture.hpp"
#include "io/scaled_picture.hpp"
#include "io/screen_picture.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

// A photo-like picture: gradients with texture, so files have realistic sizes and decode costs.
Picture photoLikePicture(int width, int height, int seed);

// `count` photo-like JPEGs named img_<i>.jpg (one picture encoded once at quality 90, written
// `count` times). Returns their names.
std::vector<std::string> writeGeneratedJpegs(const std::filesystem::path& folder, int count, int width = 4000,
                                             int height = 3000);

// A grey picture with a red square of `markerSize` pixels whose top-left corner is (markerX, markerY).
Picture markedPicture(int width, int height, int markerX, int markerY, int markerSize = 8);

std::vector<uint8_t> jpegBytes(const Picture& picture, int quality = 95);

// Smooth gradients with a few hard edges, like a photo: what JPEG error bounds are checked on.
Picture texturedPicture(int width, int height);

enum class JpegLayout { colour420, colour444, grey, other };

// A JPEG of the picture in the given layout (colour420 is what jpegBytes writes).
std::vector<uint8_t> jpegBytesAs(const Picture& picture, JpegLayout layout, int quality = 95);

// A CMYK JPEG (as print workflows write them) of flat cyan.
std::vector<uint8_t> cmykJpegBytes(int width, int height);

// The layout a JPEG's header declares.
JpegLayout jpegLayout(const std::vector<uint8_t>& jpeg);

// The markers of a JPEG's header, up to the start of the scan (0xC0 baseline frame, 0xE1 EXIF, ...).
std::vector<uint8_t> jpegMarkers(const std::vector<uint8_t>& jpeg);

// Mean and largest difference of two pictures of the same size, over every channel.
struct PictureDifference {
    double mean = 0;
    int largest = 0;
};
PictureDifference pictureDifference(const Picture& a, const Picture& b);

// The same JPEG with an EXIF segment holding the given Orientation tag, right after SOI.
std::vector<uint8_t> withExifOrientation(const std::vector<uint8_t>& jpeg, int orientation);

// The RGB picture of screen words (0xffRRGGBB), for the comparisons above.
Picture rgbOf(const ScreenPicture& screen);

// Every pixel of a picture at its drawn size, its tiles made first.
ScreenPicture wholeOf(const ScaledPicture& picture);

void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// `count` JPEGs of the given size tagged with EXIF orientation 6, so a check rewrites each turned a
// quarter, named img<first>.jpg, img<first + 1>.jpg… in `folder` (made if missing); their names.
std::vector<std::string> writeTurnedJpegs(const std::filesystem::path& folder, int count, int first, int width,
                                          int height);

// Centre of the red pixels of a decoded picture (rounded down), or (-1, -1) when there are none.
PixelPosition redCentre(const Picture& picture);

}  // namespace tracewell
