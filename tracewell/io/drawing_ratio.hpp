#pragma once
// The ratio the canvas draws a picture with, and the size it draws it at.

#include "foundations/rounding.hpp"

namespace tracewell {

// zoomPercent / 100, raised when the picture would be drawn with a side under 20 pixels, so that
// its smaller side is drawn 20 pixels long. A picture without pixels keeps the zoom's ratio.
inline double drawingRatio(int zoomPercent, int width, int height)
{
    double ratio = zoomPercent / 100.0;
    if (width > 0 && height > 0 && (roundHalfEven(width * ratio) < 20 || roundHalfEven(height * ratio) < 20))
        ratio = 20.0 / (width < height ? width : height);
    return ratio;
}

// A side of `length` pixels drawn at `ratio`.
inline int drawnLength(int length, double ratio)
{
    return roundHalfEven(length * ratio);
}

}  // namespace tracewell
