#pragma once
// The job's parameters file (its lines in mask_job_layout.hpp) read into numbers.

#include "tracewell/masks/mask_job_layout.hpp"

#include <cstdint>
#include <string>
#include <vector>

using tracewell::mask_job::paramsFile;

// Channels in the order of the images they are blended with.
struct Bgr {
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;
    friend bool operator==(const Bgr&, const Bgr&) = default;
};

struct MaskParams {
    Bgr maskColour;
    Bgr backgroundColour;
    int32_t maskTransparency = 0;        // percent: 0 pure colour, 100 the source unchanged
    int32_t backgroundTransparency = 0;
};

// The four lines converted; each colour piece keeps the low 8 bits of its value. Throws JobError
// naming the line when a line is missing or a number cannot be converted.
MaskParams parseParams(const std::vector<std::string>& lines);
