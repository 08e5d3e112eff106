/*
 * Blends a fixed colour into the pixels of a BGR image through lookup tables: for each channel, a
 * 256-entry table maps a source value to its blended value. One set of tables serves pixels
 * outside the mask and one serves pixels inside it. makeBlendTables builds both sets from the
 * job's colours and transparencies, applyBlend looks up every pixel of an image in the set its
 * mask value chooses, and sourceIgnored tells when every table is constant.
 */
#include "stencilor/blend_tables.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

uint8_t blendChannel(uint8_t layer, uint8_t source, int32_t transparency)
{
    // transparency is the weight of the source: example: layer 255, source 0 and transparency 40
    // give round(255 × 0.6) = 153.
    const double t = transparency / 100.0;
    const double value = std::round(layer * (1 - t) + source * t);
    // The clamp bounds transparencies outside 0..100: with 150, layer 255 and source 0, the value
    // -127.5 rounds to -128 and becomes 0.
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
}

namespace {

PixelTables tablesFor(const Bgr& colour, int32_t transparency)
{
    // Blue, green, red, matching the channel order applyBlend indexes each pixel with.
    const std::array<uint8_t, 3> layer{colour.b, colour.g, colour.r};
    PixelTables tables;
    for (std::size_t c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
            tables[c][v] = blendChannel(layer[c], static_cast<uint8_t>(v), transparency);
    return tables;
}

}  // namespace

BlendTables makeBlendTables(const MaskParams& params)
{
    // Outside first and inside second, the order applyBlend picks them in by mask value.
    return {tablesFor(params.backgroundColour, params.backgroundTransparency),
            tablesFor(params.maskColour, params.maskTransparency)};
}

// True when every entry of every table is the same within its table, for example with transparency
// 0, so the output does not depend on the image.
bool sourceIgnored(const BlendTables& tables)
{
    for (const PixelTables* side : {&tables.outside, &tables.inside})
        for (const ChannelTable& channel : *side)
            if (std::adjacent_find(channel.begin(), channel.end(), std::not_equal_to<>()) != channel.end())
                return false;
    return true;
}

void applyBlend(const BlendTables& tables, const cv::Mat& mask, cv::Mat& image)
{
    // Throws cv::Exception unless the image is 8-bit BGR and the mask is 8-bit single-channel,
    // both the same size.
    CV_Assert(image.type() == CV_8UC3 && mask.type() == CV_8UC1 && image.size() == mask.size());
    const std::array<const PixelTables*, 2> bySide{&tables.outside, &tables.inside};
    for (int y = 0; y < image.rows; ++y) {
        // Rows are fetched one at a time, so any padding between rows is never touched.
        uint8_t* pixel = image.ptr<uint8_t>(y);
        const uint8_t* side = mask.ptr<uint8_t>(y);
        for (int x = 0; x < image.cols; ++x, pixel += 3) {
            // Any non-zero mask value counts as inside.
            const PixelTables& t = *bySide[side[x] != 0];
            pixel[0] = t[0][pixel[0]];
            pixel[1] = t[1][pixel[1]];
            pixel[2] = t[2][pixel[2]];
        }
    }
}
