#pragma once
// A decoded picture in the form screens draw fastest: one 32-bit word per pixel, 0xffRRGGBB in the
// machine's byte order, rows without padding. A window toolkit can wrap the words without copying.

#include <cstdint>
#include <vector>

namespace tracewell {

struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height words, row after row
};

// The zeroed words of a width x height picture, in 2 MB pages where the system allows it: a photo
// is tens of megabytes, and first writing them in 4 KB pages costs more than decoding them.
std::vector<uint32_t> screenWords(int width, int height);

// The picture shrunk to width x height (each at most the source's and at least 1) by averaging the
// source area each pixel covers (AreaShrink). A same-size request returns a copy.
ScreenPicture shrinkPicture(const ScreenPicture& source, int width, int height);

}  // namespace tracewell
