#pragma once
// Shrinking a picture by averaging, for each pixel, the source area it covers. Any part of the
// result can be made alone, with the very pixels the whole would have there, so a window can make
// what it shows first and the rest later.

#include "io/screen_picture.hpp"

#include <cstdint>
#include <vector>

namespace tracewell {

// A rectangle of pixels: [left, right) x [top, bottom).
struct PixelArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

class AreaShrink {
public:
    // From sourceWidth x sourceHeight to width x height, each at most the source's and at least 1;
    // throws std::invalid_argument otherwise.
    AreaShrink(int sourceWidth, int sourceHeight, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Writes the result's pixels of `area` (within width x height) into `destination`, a picture
    // of the result's size whose rows are `stride` words apart; `source` has the size given above.
    void render(const ScreenPicture& source, PixelArea area, uint32_t* destination, int stride) const;

private:
    // For each result pixel along one axis, the source pixels its area covers and how much of it
    // each one fills, in fixed point summing to one.
    struct Taps {
        std::vector<int> first;
        std::vector<int> offset;  // into weights; offset[d + 1] - offset[d] taps for pixel d
        std::vector<int> weights;
    };
    static Taps tapsOf(int sourceLength, int length);

    int sourceWidth_;
    int sourceHeight_;
    int width_;
    int height_;
    Taps across_;
    Taps down_;
};

}  // namespace tracewell
