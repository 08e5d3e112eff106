#pragma once

#include "io/picture.hpp"

#include <filesystem>
#include <optional>

namespace tracewell {

// The EXIF Orientation of a JPEG file's first image directory (low byte only), or 0 when the file
// has no such tag. Reads only the file's EXIF segment.
int readExifOrientation(const std::filesystem::path& file);

// The transform that puts an image of this orientation upright; nothing for 1, unknown values or none.
std::optional<RotateFlipType> uprightTransform(int orientation);

}  // namespace tracewell
