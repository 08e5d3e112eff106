#pragma once

#include "io/picture.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tracewell {

// The EXIF Orientation of a JPEG file's first image directory (low byte only), or 0 when the file
// has no such tag. Reads only the file's EXIF segment.
int readExifOrientation(const std::filesystem::path& file);
// The same for a JPEG's bytes in memory (a file's first bytes are enough when they hold its EXIF segment).
int readExifOrientation(const uint8_t* bytes, std::size_t size);

// The transform that shows the JPEG upright as its EXIF orientation says; nothing when none is needed.
// A folder that could not be rewritten keeps its pictures as they are stored: every decoder and
// size reader applies this so the pictures and their shapes still agree.
std::optional<RotateFlipType> uprightTransformOf(const std::vector<uint8_t>& jpeg);

// The transform that puts an image of this orientation upright; nothing for 1, unknown values or none.
std::optional<RotateFlipType> uprightTransform(int orientation);

}  // namespace tracewell
