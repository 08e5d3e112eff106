/*
 * Shrinks a picture by area averaging in 14-bit fixed point. For each result column and row, the
 * constructor precomputes the first source pixel it covers and the weights of the covered source
 * pixels, which sum to exactly weightOne. render then works separably. It first shrinks across
 * every source row under the requested area into a narrow buffer, then combines those rows down
 * into the destination, one result row at a time.
 */
#include "io/area_shrink.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tracewell {

namespace {

constexpr int weightBits = 14;
constexpr int weightOne = 1 << weightBits;

uint32_t channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFFu;
}

uint32_t packed(const int sums[3])
{
    // Adding half before the shift rounds to the nearest level; the top byte is always written as
    // 0xFF, whatever the source held there.
    const auto level = [](int sum) { return static_cast<uint32_t>((sum + weightOne / 2) >> weightBits); };
    return 0xFF000000u | level(sums[0]) << 16 | level(sums[1]) << 8 | level(sums[2]);
}

}  // namespace

AreaShrink::AreaShrink(int sourceWidth, int sourceHeight, int width, int height)
    : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight), width_(width), height_(height)
{
    // Only shrinking to a non-empty size is allowed, so each result pixel covers at least one
    // source pixel.
    if (width < 1 || height < 1 || width > sourceWidth || height > sourceHeight)
        throw std::invalid_argument("shrinkPicture: the size must be within the source's");
    across_ = tapsOf(sourceWidth, width);
    down_ = tapsOf(sourceHeight, height);
}

AreaShrink::Taps AreaShrink::tapsOf(int sourceLength, int length)
{
    Taps taps;
    taps.offset.push_back(0);
    // Result pixel d covers the source span [d·scale, (d+1)·scale), and each source pixel is
    // weighted by the part of it covered, divided by scale.
    const double scale = static_cast<double>(sourceLength) / length;
    for (int d = 0; d < length; ++d) {
        const double start = d * scale;
        const double end = std::min((d + 1) * scale, static_cast<double>(sourceLength));
        const int first = std::min(static_cast<int>(start), sourceLength - 1);
        const int last = std::clamp(static_cast<int>(std::ceil(end)) - 1, first, sourceLength - 1);
        const std::size_t begin = taps.weights.size();
        int sum = 0;
        for (int s = first; s <= last; ++s) {
            const double covered = std::min(end, s + 1.0) - std::max(start, static_cast<double>(s));
            // Example: 5 source pixels to 2 gives scale 2.5; result pixel 0 covers 1, 1 and 0.5
            // pixels, with weights 6554, 6554 and 3277 summing to 16385, so the first largest
            // drops to 6553.
            const int weight = static_cast<int>(std::lround(std::max(covered, 0.0) / scale * weightOne));
            taps.weights.push_back(weight);
            sum += weight;
        }
        // Rounding may leave the sum a little off one: the largest tap takes the difference.
        const auto largest = std::max_element(taps.weights.begin() + static_cast<std::ptrdiff_t>(begin), taps.weights.end());
        *largest += weightOne - sum;
        taps.first.push_back(first);
        // offset has one more entry than there are result pixels, so offset[d + 1] ends d's taps.
        taps.offset.push_back(static_cast<int>(taps.weights.size()));
    }
    return taps;
}

void AreaShrink::render(const ScreenPicture& source, PixelArea area, uint32_t* destination, int stride) const
{
    if (source.width != sourceWidth_ || source.height != sourceHeight_)
        throw std::invalid_argument("AreaShrink: a source of another size");
    // The area is clipped to the result size, and destination is addressed in result coordinates
    // with stride pixels per row.
    area = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width_), std::min(area.bottom, height_)};
    if (area.empty())
        return;
    const auto at = [](const std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i)]; };
    const int columns = area.right - area.left;
    const int firstRow = at(down_.first, area.top);
    const int lastTap = at(down_.offset, area.bottom) - 1;
    // offset[bottom] - 1 is the last tap of result row bottom - 1, and its distance from that
    // row's first tap gives the last source row needed.
    const int lastRow = at(down_.first, area.bottom - 1) + (lastTap - at(down_.offset, area.bottom - 1));

    // Rows first: the source rows under the area, each shrunk across to the area's columns.
    std::vector<uint32_t> narrow(static_cast<std::size_t>(columns) * static_cast<std::size_t>(lastRow - firstRow + 1));
    for (int y = firstRow; y <= lastRow; ++y) {
        const uint32_t* row = source.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(sourceWidth_);
        uint32_t* out = narrow.data() + static_cast<std::size_t>(y - firstRow) * static_cast<std::size_t>(columns);
        for (int x = area.left; x < area.right; ++x) {
            int sums[3] = {};
            const uint32_t* from = row + at(across_.first, x);
            // from starts at the first covered source pixel and moves one pixel per tap.
            for (int t = at(across_.offset, x); t < at(across_.offset, x + 1); ++t, ++from) {
                const int weight = at(across_.weights, t);
                sums[0] += static_cast<int>(channel(*from, 16)) * weight;
                sums[1] += static_cast<int>(channel(*from, 8)) * weight;
                sums[2] += static_cast<int>(channel(*from, 0)) * weight;
            }
            out[x - area.left] = packed(sums);
        }
    }

    // Then down, a whole result row at a time so the reads go along rows.
    std::vector<int> sums(static_cast<std::size_t>(columns) * 3);
    for (int y = area.top; y < area.bottom; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        int row = at(down_.first, y) - firstRow;
        for (int t = at(down_.offset, y); t < at(down_.offset, y + 1); ++t, ++row) {
            const int weight = at(down_.weights, t);
            const uint32_t* from = narrow.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
            for (int x = 0; x < columns; ++x) {
                sums[static_cast<std::size_t>(x) * 3] += static_cast<int>(channel(from[x], 16)) * weight;
                sums[static_cast<std::size_t>(x) * 3 + 1] += static_cast<int>(channel(from[x], 8)) * weight;
                sums[static_cast<std::size_t>(x) * 3 + 2] += static_cast<int>(channel(from[x], 0)) * weight;
            }
        }
        // Writes only columns left … right - 1 of each row, leaving the rest of destination
        // untouched.
        uint32_t* out = destination + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + area.left;
        for (int x = 0; x < columns; ++x)
            out[x] = packed(&sums[static_cast<std::size_t>(x) * 3]);
    }
}

}  // namespace tracewell
