#include "io/screen_picture.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tracewell {

namespace {

constexpr int weightBits = 14;
constexpr int weightOne = 1 << weightBits;

// For each destination pixel along one axis, the source pixels its area covers and how much of
// it each one fills, in fixed point summing to weightOne.
struct AreaTaps {
    std::vector<int> first;
    std::vector<int> offset;  // into weights; offset[d + 1] - offset[d] taps for pixel d
    std::vector<int> weights;
};

AreaTaps areaTaps(int sourceLength, int destinationLength)
{
    AreaTaps taps;
    taps.offset.push_back(0);
    const double scale = static_cast<double>(sourceLength) / destinationLength;
    for (int d = 0; d < destinationLength; ++d) {
        const double start = d * scale;
        const double end = std::min((d + 1) * scale, static_cast<double>(sourceLength));
        const int first = std::min(static_cast<int>(start), sourceLength - 1);
        const int last = std::clamp(static_cast<int>(std::ceil(end)) - 1, first, sourceLength - 1);
        const std::size_t begin = taps.weights.size();
        int sum = 0;
        for (int s = first; s <= last; ++s) {
            const double covered = std::min(end, s + 1.0) - std::max(start, static_cast<double>(s));
            const int weight = static_cast<int>(std::lround(std::max(covered, 0.0) / scale * weightOne));
            taps.weights.push_back(weight);
            sum += weight;
        }
        // Rounding may leave the sum a little off one: the largest tap takes the difference.
        const auto largest = std::max_element(taps.weights.begin() + static_cast<std::ptrdiff_t>(begin), taps.weights.end());
        *largest += weightOne - sum;
        taps.first.push_back(first);
        taps.offset.push_back(static_cast<int>(taps.weights.size()));
    }
    return taps;
}

uint32_t channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFFu;
}

uint32_t packed(const int sums[3])
{
    const auto level = [](int sum) { return static_cast<uint32_t>((sum + weightOne / 2) >> weightBits); };
    return 0xFF000000u | level(sums[0]) << 16 | level(sums[1]) << 8 | level(sums[2]);
}

}  // namespace

ScreenPicture shrinkPicture(const ScreenPicture& source, int width, int height)
{
    if (width < 1 || height < 1 || width > source.width || height > source.height)
        throw std::invalid_argument("shrinkPicture: the size must be within the source's");
    const AreaTaps across = areaTaps(source.width, width);
    const AreaTaps down = areaTaps(source.height, height);

    // Rows first: every source row shrunk to the new width.
    std::vector<uint32_t> narrow(static_cast<std::size_t>(width) * source.height);
    for (int y = 0; y < source.height; ++y) {
        const uint32_t* row = source.pixels.data() + static_cast<std::size_t>(y) * source.width;
        uint32_t* out = narrow.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            int sums[3] = {};
            const uint32_t* from = row + across.first[static_cast<std::size_t>(x)];
            for (int t = across.offset[static_cast<std::size_t>(x)]; t < across.offset[static_cast<std::size_t>(x) + 1]; ++t, ++from) {
                const int weight = across.weights[static_cast<std::size_t>(t)];
                sums[0] += static_cast<int>(channel(*from, 16)) * weight;
                sums[1] += static_cast<int>(channel(*from, 8)) * weight;
                sums[2] += static_cast<int>(channel(*from, 0)) * weight;
            }
            out[x] = packed(sums);
        }
    }

    // Then columns, a whole output row at a time so the reads go along rows.
    ScreenPicture result{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
    std::vector<int> sums(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        int row = down.first[static_cast<std::size_t>(y)];
        for (int t = down.offset[static_cast<std::size_t>(y)]; t < down.offset[static_cast<std::size_t>(y) + 1]; ++t, ++row) {
            const int weight = down.weights[static_cast<std::size_t>(t)];
            const uint32_t* from = narrow.data() + static_cast<std::size_t>(row) * width;
            for (int x = 0; x < width; ++x) {
                sums[static_cast<std::size_t>(x) * 3] += static_cast<int>(channel(from[x], 16)) * weight;
                sums[static_cast<std::size_t>(x) * 3 + 1] += static_cast<int>(channel(from[x], 8)) * weight;
                sums[static_cast<std::size_t>(x) * 3 + 2] += static_cast<int>(channel(from[x], 0)) * weight;
            }
        }
        uint32_t* out = result.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = packed(&sums[static_cast<std::size_t>(x) * 3]);
    }
    return result;
}

}  // namespace tracewell
