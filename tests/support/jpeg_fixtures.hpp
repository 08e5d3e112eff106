#pragma once
// JPEG files made by the tests themselves.

#include "shell/picture.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A photo-like picture: gradients with texture, so files have realistic sizes and decode costs.
Picture photoLikePicture(int width, int height, int seed);

// `count` photo-like JPEGs named img_<i>.jpg (one picture encoded once at quality 90, written
// `count` times). Returns their names.
std::vector<std::string> writeGeneratedJpegs(const std::filesystem::path& folder, int count, int width = 4000,
                                             int height = 3000);

// A grey picture with a red square of `markerSize` pixels whose top-left corner is (markerX, markerY).
Picture markedPicture(int width, int height, int markerX, int markerY, int markerSize = 8);

std::vector<uint8_t> jpegBytes(const Picture& picture, int quality = 95);

// The same JPEG with an EXIF segment holding the given Orientation tag, right after SOI.
std::vector<uint8_t> withExifOrientation(const std::vector<uint8_t>& jpeg, int orientation);

void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// Centre of the red pixels of a decoded picture (rounded down), or (-1, -1) when there are none.
PixelPosition redCentre(const Picture& picture);
