/*
 * Turns a 0xRRGGBB colour into CIELAB and measures the CIEDE2000 difference between two Lab
 * colours. labOf decodes each channel to linear light, maps it to XYZ relative to the D65 white
 * and applies the Lab curve; deltaE2000 then compares two such results with the lightness, chroma
 * and hue weights all at one. The helpers here are pure and share no state, so the two functions
 * can be called in any order.
 */
#include "app/colour_difference.hpp"

#include <cmath>
#include <numbers>

namespace tracewell {

namespace {

double linear(uint32_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labCurve(double t)
{
    // The CIE constants that join the cube root to a straight segment near black, so the curve
    // stays finite and smooth at zero.
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
}

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double pow7(double x)
{
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

}  // namespace

// Worked case: 0xffffff gives r = g = b = 1, so x, y and z are all about 1, f is 1 and the result
// is L 100, a 0, b 0; 0x000000 gives f = 16/116 on each axis and so L 0, a 0, b 0.
Lab labOf(Rgb colour)
{
    const double r = linear((colour >> 16) & 0xff);
    const double g = linear((colour >> 8) & 0xff);
    const double b = linear(colour & 0xff);
    // sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double deltaE2000(const Lab& one, const Lab& other)
{
    const double c1 = std::hypot(one.a, one.b);
    const double c2 = std::hypot(other.a, other.b);
    const double cMean = (c1 + c2) / 2;
    // Stretches a* for colours of low mean chroma, so near-neutral colours get their hue
    // differences enlarged; pow7 keeps the seventh powers exact and cheap.
    const double g = 0.5 * (1 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25))));
    const double a1 = (1 + g) * one.a;
    const double a2 = (1 + g) * other.a;
    const double c1p = std::hypot(a1, one.b);
    const double c2p = std::hypot(a2, other.b);
    const auto hueOf = [](double b, double a) {
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hueOf(one.b, a1);
    const double h2 = hueOf(other.b, a2);
    // When either colour has zero chroma its hue is meaningless, so the hue difference is zeroed
    // and the mean hue left as the plain sum.
    const bool grey = c1p * c2p == 0;

    // The hue difference is wrapped into -180..180: h1 350 and h2 10 give -340, then 20.
    double dh = h2 - h1;
    if (grey)
        dh = 0;
    else if (dh > 180)
        dh -= 360;
    else if (dh < -180)
        dh += 360;
    const double dL = other.L - one.L;
    const double dC = c2p - c1p;
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));

    const double lMean = (one.L + other.L) / 2;
    const double cMeanP = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    // The mean hue goes the short way round the circle: 350 and 20 differ by 330, their sum 370 is
    // not below 360, so the mean is (370 - 360) / 2 = 5.
    if (!grey)
        hMean = std::abs(h1 - h2) <= 180 ? hMean / 2 : (hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2);
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    // The rotation term only matters near hue 275 (the blues), where it couples the chroma and hue
    // differences through rt.
    const double rotation = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rc = 2 * std::sqrt(pow7(cMeanP) / (pow7(cMeanP) + pow7(25)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMeanP;
    const double sh = 1 + 0.015 * cMeanP * t;
    const double rt = -std::sin(radians(2 * rotation)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

}  // namespace tracewell
