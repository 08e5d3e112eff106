#pragma once
// COCO's run-length masks ("segmentation": {"size": [h, w], "counts": ...}), as crowd annotations
// and datasets made from masks hold them, turned into the polygons the workspace keeps.

#include "model/annotations.hpp"

#include <rapidjson/document.h>

#include <cstdint>
#include <vector>

namespace tracewell {

// A mask of height x width pixels as runs down its columns (column after column, top to bottom),
// first a run of 0s (possibly empty), then 1s, and so on.
struct RunLengthMask {
    int32_t height = 0;
    int32_t width = 0;
    std::vector<uint64_t> counts;
};

// The largest mask read, in pixels: a file cannot make us allocate more.
inline constexpr uint64_t maxMaskPixels = uint64_t{1} << 28;

// Reads "size" alone: height and width, as readRunLengthMask checks them. Throws JsonFormatError.
RunLengthMask readRunLengthMaskSize(const rapidjson::Value& segmentation);

// Reads "size" and "counts", the latter a list of numbers (uncompressed) or a string (compressed,
// as pycocotools writes it). Throws JsonFormatError when a member is missing or malformed, the
// runs do not cover the mask exactly, or the mask exceeds maxMaskPixels.
RunLengthMask readRunLengthMask(const rapidjson::Value& segmentation);

// One polygon per connected part of the mask (8-connected), the runs filled a column stretch at a
// time, traced through the centres of its
// outer border pixels and simplified by at most half a pixel; holes are not traced. In raster order
// of each outline's first pixel.
std::vector<std::vector<TPoint>> maskOutlines(const RunLengthMask& mask);

}  // namespace tracewell
