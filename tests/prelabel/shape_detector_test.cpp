// The committed shape detector (scripts/train-shape-detector), read by OpenCV in both layouts,
// finds the objects of pictures it never saw, drawn here from a seed of this test's own.

#include "prelabel/detector.hpp"
#include "support/shape_pictures.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

double iou(const cv::Rect2d& a, const cv::Rect2d& b)
{
    const double inter = (a & b).area();
    return inter / (a.area() + b.area() - inter);
}

// The share of the objects found with their class at IoU >= 0.5.
double heldRecall(const std::string& model)
{
    auto loaded = Detector::load(prelabelModel(model), std::nullopt, 1);
    if (const std::string* problem = std::get_if<std::string>(&loaded))
        throw std::runtime_error(*problem);
    Detector& detector = std::get<Detector>(loaded);
    const std::vector<std::string> kinds{"circle", "square", "triangle"};
    EXPECT_EQ(detector.classNames(), kinds);
    std::mt19937 random(2024);
    int objects = 0, found = 0;
    for (int i = 0; i < 60; ++i) {
        const int width = std::uniform_int_distribution<int>(112, 359)(random);
        const int height = std::uniform_int_distribution<int>(112, 359)(random);
        const ShapePicture made = shapePicture(random, width, height);
        const std::vector<Detection> detections = detector.detect(made.picture, {});
        for (const ShapeObject& object : made.objects) {
            ++objects;
            found += std::any_of(detections.begin(), detections.end(), [&](const Detection& d) {
                return d.classe == kinds[static_cast<std::size_t>(object.kind)] && iou(d.box, object.box) >= 0.5;
            });
        }
    }
    return static_cast<double>(found) / objects;
}

}  // namespace

TEST(ShapeDetector, FindsNineObjectsInTenOfHeldPicturesInBothLayouts)
{
    for (const std::string model : {"shapes-yolo-rows.onnx", "shapes-yolo-columns.onnx"}) {
        SCOPED_TRACE(model);
        EXPECT_GE(heldRecall(model), 0.9);
    }
}
