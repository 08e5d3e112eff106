#pragma once
// A decoded picture, 8-bit RGB, rows top to bottom, and the eight rotations/flips of it.

#include <cstdint>
#include <vector>

namespace tracewell {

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

// True for the types that exchange width and height (the quarter turns).
bool swapsAxes(RotateFlipType type);

// Where pixel (x, y) of a width x height picture lands under `type`.
PixelPosition rotateFlipPosition(PixelPosition source, int width, int height, RotateFlipType type);

Picture rotateFlip(const Picture& source, RotateFlipType type);

// A decoded JPEG kept close to the codec's own form, so that it can be decoded once and many
// rotations/flips of it re-encoded cheaply: a colour 4:2:0 picture with even sides stays as its
// Y, Cb and Cr planes (no colour conversion or chroma resampling on either side, and chroma
// blocks stay aligned under every flip); any other picture is held as RGB.
struct PixelPlane {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;  // width * height * pixelBytes of its picture
};

struct PlanarPicture {
    int width = 0;
    int height = 0;
    int pixelBytes = 3;  // 3: planes[0] is RGB; 1: planes are Y, Cb, Cr at 4:2:0
    std::vector<PixelPlane> planes;
};

// Rotates/flips every plane into `out`, reusing its buffers.
void rotateFlip(const PlanarPicture& source, RotateFlipType type, PlanarPicture& out);

// The same for any packed pixel layout: `pixelBytes` bytes per pixel (1 for a plane of the codec,
// 3 for RGB, 4 for a screen word), rows without padding. `destination` receives width * height * pixelBytes bytes.
void rotateFlipPixels(const uint8_t* source, int width, int height, int pixelBytes, uint8_t* destination,
                      RotateFlipType type);

}  // namespace tracewell
