#pragma once
// Pictures of filled circles, squares and triangles on noisy backgrounds, drawn as the shape
// detector's training pictures are (scripts/shape_pictures.py) but from a seed of the test's own:
// pictures the model never saw. And where the committed models are.

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace tracewell {

// One object of a picture: its kind (0 circle, 1 square, 2 triangle) and its box in pixels.
struct ShapeObject {
    int kind = 0;
    cv::Rect box;
};

struct ShapePicture {
    cv::Mat picture;  // 8-bit blue-green-red
    std::vector<ShapeObject> objects;
};

ShapePicture shapePicture(std::mt19937& random, int width, int height);

// `count` pictures of 112 to 360 pixels a side, written as "shapes_NNNN.jpg" into `folder`, and
// their objects in the same order.
std::vector<std::vector<ShapeObject>> writeShapePictures(const std::filesystem::path& folder, int count, uint32_t seed);

// tests/prelabel/models: the trained shape detector and the hand-made layout graphs.
std::filesystem::path prelabelModel(const std::string& name);

}  // namespace tracewell
