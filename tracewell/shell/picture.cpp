/*
 * Rotates and mirrors an 8-bit RGB picture by one of eight types, and maps a single pixel position
 * the same way. rotateFlipPosition applies the forward mapping: rotate clockwise, then mirror x.
 * rotateFlip walks the destination and applies the inverse, so each output pixel is written once.
 */
#include "shell/picture.hpp"

#include <cstring>

namespace {

bool swapsAxes(RotateFlipType type)
{
    // The low two bits give clockwise quarter turns, and odd counts swap width and height.
    const int rotation = static_cast<int>(type) % 4;
    return rotation == 1 || rotation == 3;
}

}  // namespace

PixelPosition rotateFlipPosition(PixelPosition s, int width, int height, RotateFlipType type)
{
    PixelPosition r;
    switch (static_cast<int>(type) % 4) {
    case 0: r = s; break;
    // In a 4x2 picture, source (0,0) lands at (1,0).
    case 1: r = {height - 1 - s.y, s.x}; break;
    case 2: r = {width - 1 - s.x, height - 1 - s.y}; break;
    default: r = {s.y, width - 1 - s.x}; break;
    }
    // Types 4 to 7 mirror after rotating, so the mirror uses the rotated width.
    if (static_cast<int>(type) >= 4) {
        const int newWidth = swapsAxes(type) ? height : width;
        r.x = newWidth - 1 - r.x;
    }
    return r;
}

Picture rotateFlip(const Picture& source, RotateFlipType type)
{
    Picture out;
    out.width = swapsAxes(type) ? source.height : source.width;
    out.height = swapsAxes(type) ? source.width : source.height;
    out.rgb.resize(source.rgb.size());
    if (type == RotateFlipType::RotateNoneFlipNone) {
        out.rgb = source.rgb;
        return out;
    }
    // Walk the destination row by row; each destination row reads one source row or column.
    // Tiles keep the column reads of the 90/270 cases within the cache.
    constexpr int tile = 64;
    const int W = source.width;
    const int H = source.height;
    for (int ty = 0; ty < out.height; ty += tile)
        for (int tx = 0; tx < out.width; tx += tile)
            for (int y = ty; y < ty + tile && y < out.height; ++y)
                for (int x = tx; x < tx + tile && x < out.width; ++x) {
                    // Inverse mapping: find the source pixel that lands on (x, y).
                    int sx = 0;
                    int sy = 0;
                    int ux = x;
                    // The mirror is undone first, reversing the forward order.
                    if (static_cast<int>(type) >= 4)
                        ux = out.width - 1 - x;
                    switch (static_cast<int>(type) % 4) {
                    case 0: sx = ux; sy = y; break;
                    // Output (1,0) of a 4x2 source reads source (0,0).
                    case 1: sx = y; sy = H - 1 - ux; break;
                    case 2: sx = W - 1 - ux; sy = H - 1 - y; break;
                    default: sx = W - 1 - y; sy = ux; break;
                    }
                    // The size_t offsets keep large pictures from overflowing int.
                    std::memcpy(&out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3],
                                &source.rgb[(static_cast<std::size_t>(sy) * W + sx) * 3], 3);
                }
    return out;
}
