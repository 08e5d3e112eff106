#pragma once
// "params.txt": the mask colour and background colour ("R,G,B"), then the mask and background
// transparencies in percent, one per line.

#include <cstdint>
#include <string>
#include <vector>

inline const char* const paramsFile = "params.txt";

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
