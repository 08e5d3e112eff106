#pragma once
// Putting a JPEG upright without degrading it.

#include "io/picture.hpp"

#include <cstdint>
#include <vector>

namespace tracewell {

struct UprightJpeg {
    std::vector<uint8_t> bytes;
    bool lossless = true;  // false when it had to be decoded and encoded again
};

// The file turned by `transform`, its EXIF orientation set to 1 and every other header byte it had
// (EXIF, ICC profile, XMP, comments) kept. Turned losslessly by the codec's transform of the coded
// blocks; a picture whose sides cut a block where the turn moves them cannot be, and is decoded,
// turned and encoded at its own quality (estimated from its tables) and chroma subsampling, a grey
// picture staying grey. Throws std::runtime_error when the file cannot be read, or is CMYK and
// cannot be turned losslessly.
UprightJpeg uprightJpeg(const std::vector<uint8_t>& jpeg, RotateFlipType transform);

}  // namespace tracewell
