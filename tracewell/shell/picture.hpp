#pragma once
// A decoded picture, 8-bit RGB, rows top to bottom, and the eight rotations/flips of it.

#include <cstdint>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes
};

// The rotate/flip types, with their conventional numbers: rotate clockwise first, then mirror
// left-right when the type says FlipX.
enum class RotateFlipType : int {
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
};

struct PixelPosition {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPosition&, const PixelPosition&) = default;
};

// Where pixel (x, y) of a width x height picture lands under `type`.
PixelPosition rotateFlipPosition(PixelPosition source, int width, int height, RotateFlipType type);

Picture rotateFlip(const Picture& source, RotateFlipType type);
