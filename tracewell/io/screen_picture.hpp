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

// The picture shrunk to width x height (each at most the source's and at least 1) by averaging the
// source area each pixel covers. A same-size request returns a copy.
ScreenPicture shrinkPicture(const ScreenPicture& source, int width, int height);

}  // namespace tracewell
