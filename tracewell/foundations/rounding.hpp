#pragma once
// Real values become pixels by rounding to nearest, exact halves to the even neighbour
// (the default floating-point rounding mode). Values beyond the 32-bit range saturate.

#include <cmath>
#include <cstdint>
#include <limits>

namespace tracewell {

inline int32_t roundHalfEven(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (r > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

}  // namespace tracewell
