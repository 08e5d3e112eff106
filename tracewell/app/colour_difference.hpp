#pragma once
// How different two colours look: sRGB to CIELAB (D65) and the CIEDE2000 difference, the measure
// that follows what the eye tells apart across the whole gamut.

#include <cstdint>

namespace tracewell {

// A colour as 0xRRGGBB.
using Rgb = uint32_t;

// A colour in CIELAB: lightness 0..100 and the two opponent axes.
struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

Lab labOf(Rgb colour);

// ΔE00 between two colours; about 2 is the least a watchful eye sees, 20 and more tell two classes
// apart at a glance.
double deltaE2000(const Lab& one, const Lab& other);

}  // namespace tracewell
