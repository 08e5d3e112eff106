/*
 * Rotates and mirrors pixel buffers for the eight RotateFlipType values. The value modulo 4 counts
 * clockwise quarter turns, and values from 4 up also mirror the result in x. sourceWalk turns a
 * type into an affine walk over the source. copyWalk follows that walk, with a fast path for whole
 * rows, one for mirrored single-byte rows and tiled copies otherwise. A Picture and each plane of
 * a PlanarPicture both go through rotateFlipPixels.
 */
#include "io/picture.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace tracewell {

namespace {

// Destination pixel (x, y) reads source pixel origin + x * stepX + y * stepY: every rotation or
// flip is affine in the pixel indices, so the inner loops need no per-pixel case analysis.
struct SourceWalk {
    std::ptrdiff_t origin = 0;
    std::ptrdiff_t stepX = 0;
    std::ptrdiff_t stepY = 0;
};

// Example: width 4, height 3 and one quarter turn give outWidth 3, and destination (x, y) reads
// index (2 - x) * 4 + y. That gives origin 8, stepX -4 and stepY 1, so the destination's top-left
// pixel is the source's bottom-left one.
SourceWalk sourceWalk(int width, int height, RotateFlipType type)
{
    // The inverse of rotateFlipPosition, evaluated at the destination's corner and its two neighbours.
    const int outWidth = swapsAxes(type) ? height : width;
    const auto sourceIndex = [&](int x, int y) -> std::ptrdiff_t {
        // Undoing the mirror first, on the output width, inverts rotateFlipPosition, which mirrors
        // after it turns.
        const int ux = static_cast<int>(type) >= 4 ? outWidth - 1 - x : x;
        int sx = 0;
        int sy = 0;
        switch (static_cast<int>(type) % 4) {
        case 0: sx = ux; sy = y; break;
        case 1: sx = y; sy = height - 1 - ux; break;
        case 2: sx = width - 1 - ux; sy = height - 1 - y; break;
        default: sx = width - 1 - y; sy = ux; break;
        }
        return static_cast<std::ptrdiff_t>(sy) * width + sx;
    };
    const std::ptrdiff_t origin = sourceIndex(0, 0);
    return {origin, sourceIndex(1, 0) - origin, sourceIndex(0, 1) - origin};
}

// `count` bytes from `last` backwards, eight at a time reversed in a register.
void copyReversed(const uint8_t* last, uint8_t* destination, int count)
{
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        uint64_t eight = 0;
        // last points at the run's last byte, so these eight bytes end at last - x. Swapping them
        // gives the next eight output bytes. A count of 10 copies one block and then two single
        // bytes.
        std::memcpy(&eight, last - x - 7, 8);
        eight = __builtin_bswap64(eight);
        std::memcpy(destination + x, &eight, 8);
    }
    for (; x < count; ++x)
        destination[x] = *(last - x);
}

template <int pixelBytes>
void copyWalk(const uint8_t* source, uint8_t* destination, int outWidth, int outHeight, SourceWalk walk)
{
    const auto rowStart = [&](int x, int y) {
        return source + (walk.origin + x * walk.stepX + y * walk.stepY) * pixelBytes;
    };
    // stepX is 1 when there is no turn, and also for a half turn with a mirror (a vertical flip),
    // whose stepY is -width.
    if (walk.stepX == 1) {  // whole rows, possibly in reverse order
        for (int y = 0; y < outHeight; ++y)
            std::memcpy(destination + static_cast<std::size_t>(y) * outWidth * pixelBytes, rowStart(0, y),
                        static_cast<std::size_t>(outWidth) * pixelBytes);
        return;
    }
    if (pixelBytes == 1 && walk.stepX == -1) {  // mirrored rows of the codec's planes
        for (int y = 0; y < outHeight; ++y)
            copyReversed(rowStart(0, y), destination + static_cast<std::size_t>(y) * outWidth, outWidth);
        return;
    }
    // Mirrored rows read backwards; quarter turns read columns, so tiles keep those reads in the cache.
    constexpr int tile = 64;
    // A mirror with 3 or 4 bytes per pixel still reads each row in one direction, so its tiles
    // span the full width and only group 64 rows. Quarter turns use 64 by 64 tiles.
    const int tileWidth = walk.stepX == -1 ? outWidth : tile;
    for (int ty = 0; ty < outHeight; ty += tile)
        for (int tx = 0; tx < outWidth; tx += tileWidth) {
            const int yEnd = std::min(outHeight, ty + tile);
            const int xEnd = std::min(outWidth, tx + tileWidth);
            for (int y = ty; y < yEnd; ++y) {
                const uint8_t* s = rowStart(tx, y);
                uint8_t* d = destination + (static_cast<std::size_t>(y) * outWidth + tx) * pixelBytes;
                for (int x = tx; x < xEnd; ++x, d += pixelBytes, s += walk.stepX * pixelBytes)
                    std::memcpy(d, s, pixelBytes);
            }
        }
}

}  // namespace

bool swapsAxes(RotateFlipType type)
{
    const int rotation = static_cast<int>(type) % 4;
    return rotation == 1 || rotation == 3;
}

PixelPosition rotateFlipPosition(PixelPosition s, int width, int height, RotateFlipType type)
{
    PixelPosition r;
    switch (static_cast<int>(type) % 4) {
    case 0: r = s; break;
    case 1: r = {height - 1 - s.y, s.x}; break;
    case 2: r = {width - 1 - s.x, height - 1 - s.y}; break;
    default: r = {s.y, width - 1 - s.x}; break;
    }
    // The mirror acts on the turned picture, so it uses the output width, which after a quarter
    // turn is the source height.
    if (static_cast<int>(type) >= 4) {
        const int newWidth = swapsAxes(type) ? height : width;
        r.x = newWidth - 1 - r.x;
    }
    return r;
}

void rotateFlipPixels(const uint8_t* source, int width, int height, int pixelBytes, uint8_t* destination,
                      RotateFlipType type)
{
    // An empty picture writes nothing. Otherwise destination must hold width * height * pixelBytes
    // bytes.
    if (width <= 0 || height <= 0)
        return;
    const int outWidth = swapsAxes(type) ? height : width;
    const int outHeight = swapsAxes(type) ? width : height;
    const SourceWalk walk = sourceWalk(width, height, type);
    switch (pixelBytes) {
    case 1: copyWalk<1>(source, destination, outWidth, outHeight, walk); break;
    case 3: copyWalk<3>(source, destination, outWidth, outHeight, walk); break;
    case 4: copyWalk<4>(source, destination, outWidth, outHeight, walk); break;
    default: throw std::invalid_argument("rotateFlipPixels: 1, 3 or 4 bytes per pixel");
    }
}

Picture rotateFlip(const Picture& source, RotateFlipType type)
{
    Picture out;
    out.width = swapsAxes(type) ? source.height : source.width;
    out.height = swapsAxes(type) ? source.width : source.height;
    // Turning keeps the pixel count, so the buffer is the source's size.
    out.rgb.resize(source.rgb.size());
    rotateFlipPixels(source.rgb.data(), source.width, source.height, 3, out.rgb.data(), type);
    return out;
}

void rotateFlip(const PlanarPicture& source, RotateFlipType type, PlanarPicture& out)
{
    const bool swap = swapsAxes(type);
    out.width = swap ? source.height : source.width;
    out.height = swap ? source.width : source.height;
    out.pixelBytes = source.pixelBytes;
    // Resizing keeps the buffers of an out that is reused for pictures of one size. Each plane
    // turns at its own size, which may be smaller than the picture's.
    out.planes.resize(source.planes.size());
    for (std::size_t i = 0; i < source.planes.size(); ++i) {
        const PixelPlane& from = source.planes[i];
        PixelPlane& to = out.planes[i];
        to.width = swap ? from.height : from.width;
        to.height = swap ? from.width : from.height;
        to.bytes.resize(from.bytes.size());
        rotateFlipPixels(from.bytes.data(), from.width, from.height, source.pixelBytes, to.bytes.data(), type);
    }
}

}  // namespace tracewell
