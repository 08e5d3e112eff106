/*
 * Implements the shared benchmark helpers: errors and warnings printed to standard error,
 * deterministic photo-like test pictures, and elapsed seconds on the steady clock.
 */
#include "bench_support.hpp"

#include <cstdio>

void SilentUi::error(const std::string& text)
{
    std::fprintf(stderr, "error: %s\n", text.c_str());
}

void SilentUi::showWarnings(const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        std::fprintf(stderr, "warning: %s\n", line.c_str());
}

Picture photo(int width, int height, int seed)
{
    Picture p{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    // One 32-bit xorshift state per picture, advanced once per pixel, so the same seed always
    // yields the same pixels.
    uint32_t noise = 2463534242u + static_cast<uint32_t>(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            uint8_t* px = &p.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // Gradient plus 0–15 of noise, wrapped by the byte cast: at x = 4000 with seed 0, 250
            // + 15 becomes 9.
            px[0] = static_cast<uint8_t>((x / 16 + seed * 7) + (noise & 15));
            px[1] = static_cast<uint8_t>((y / 16) + ((noise >> 4) & 15));
            px[2] = static_cast<uint8_t>(((x + y) / 32) + ((noise >> 8) & 15));
        }
    return p;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}
