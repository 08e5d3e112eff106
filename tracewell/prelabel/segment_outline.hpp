#pragma once
// A segmentation model's mask of one object turned into a polygon: its mask coefficients weigh the
// model's prototypes, the sum is read inside the object's box at the picture's own resolution, and
// the outer contour of the largest part is kept, simplified within a pixel.

#include "model/annotations.hpp"
#include "prelabel/letterbox.hpp"

#include <opencv2/core/mat.hpp>

#include <vector>

namespace tracewell {

// `prototypes` is the model's 1 × M × H × W output, `box` the object's box in input pixels.
// Empty when the mask holds no part of at least three vertices.
std::vector<TPoint> segmentOutline(const cv::Mat& prototypes, const std::vector<float>& coefficients,
                                   const cv::Rect2d& box, const Letterbox& fit, cv::Size picture);

}  // namespace tracewell
