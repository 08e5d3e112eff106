#pragma once
// Pictures whose edges are known: a light, slightly noisy ground with a dark square or a disc.

#include "model/annotations.hpp"

#include <opencv2/core/mat.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tracewell {

cv::Mat lightPicture(int width, int height);

// A dark square covering pixels low..high each way on a 400 x 400 light picture.
cv::Mat squarePicture(int low = 100, int high = 299);

// A disc of `radius` around (200, 200) on a 400 x 400 light picture.
cv::Mat discPicture(int radius = 120);

// How far p lies from the border of the square low..high (anywhere along its sides).
double distanceToSquareBorder(TPoint p, int low, int high);

// The polygon of `sides` vertices on the circle of `radius` around (200, 200).
std::vector<TPoint> regularPolygon(int sides, int radius);

}  // namespace tracewell
