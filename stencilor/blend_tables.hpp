#pragma once
// The colour blend of a mask. For fixed colours and transparencies a result channel depends only
// on the source value and on whether the pixel is inside a polygon, so two 256-entry tables per
// channel, built once, replace the per-pixel floating-point formula with identical results.

#include "stencilor/job_params.hpp"

#include <opencv2/core/mat.hpp>

#include <array>
#include <cstdint>

// layer × (1 − t) + source × t with t = transparency / 100, in double precision, to the nearest
// integer with halves away from zero, limited to 0..255.
uint8_t blendChannel(uint8_t layer, uint8_t source, int32_t transparency);

using ChannelTable = std::array<uint8_t, 256>;
using PixelTables = std::array<ChannelTable, 3>;  // blue, green, red

struct BlendTables {
    PixelTables outside;  // background colour and transparency
    PixelTables inside;   // mask colour and transparency
};

BlendTables makeBlendTables(const MaskParams& params);

// True when the result does not depend on the source pixels (both sides opaque): every table
// holds a single value.
bool sourceIgnored(const BlendTables& tables);

// Blends a 3-channel 8-bit image in place; `mask` (1 channel, same size) is 255 inside the polygons.
void applyBlend(const BlendTables& tables, const cv::Mat& mask, cv::Mat& image);
