#pragma once
// The decoded pictures a zoom is drawn from, a pyramid: a JPEG decoded by the codec at 1/8, 1/4,
// 1/2 and 1/1 of its size (levels 0 to 3), another kind decoded whole (level 3 alone). A zoom
// under 100 % shows the smallest level that covers its drawn size, shrunk to it by AreaShrink, so
// the zoom steps within a level's range decode nothing.

#include "io/jpeg_codec.hpp"
#include "io/screen_picture.hpp"

#include <cstdint>
#include <vector>

namespace tracewell {

constexpr int pictureLevels = 4;
constexpr int wholeLevel = pictureLevels - 1;

// The size of level `level` of an image: each side times 2^level / 8, rounded up, as the codec scales.
ImageSize levelSize(ImageSize image, int level);

// The smallest level whose size covers `drawn` both ways; the whole for a picture the codec cannot
// scale (`scalable` false) and for a drawn size above the image's.
int levelFor(ImageSize image, ImageSize drawn, bool scalable);

// The drawn size of an image at `zoomPercent` (drawingRatio), at most the image's own: above 100 %
// the canvas enlarges the whole picture itself.
ImageSize drawnSizeAt(ImageSize image, int zoomPercent);

// Level `level` of the picture in `bytes`, a JPEG unless `level` is the whole. Throws
// std::runtime_error when the bytes are not a readable picture.
ScreenPicture decodeLevel(const std::vector<uint8_t>& bytes, int level);

}  // namespace tracewell
