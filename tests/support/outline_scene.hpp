#pragma once
// Generated pictures of one textured object on a textured, cluttered background, with the object's
// true outline: the data the edge-path parameters are chosen on, and the photo the live path is
// timed on.

#include "model/annotations.hpp"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <vector>

namespace tracewell {

struct OutlineScene {
    cv::Mat picture;                  // 8-bit colour, blue-green-red
    std::vector<cv::Point2d> outline; // the object's true outline, 720 samples
    std::vector<TPoint> drawn;        // as a person would draw it: a vertex every 6-14 px, within a pixel
};

// The scene of `seed` at width x height; the object covers about a quarter of the shorter side.
OutlineScene makeOutlineScene(uint32_t seed, int width, int height);

// Every third vertex of a drawn polygon, as a quick first pass leaves it.
std::vector<TPoint> everyThirdVertex(const std::vector<TPoint>& polygon);

// Intersection over union of two polygons drawn on a width x height grid.
double polygonIoU(const std::vector<TPoint>& a, const std::vector<TPoint>& b, int width, int height);

}  // namespace tracewell
