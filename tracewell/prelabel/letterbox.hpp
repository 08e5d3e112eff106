#pragma once
// How a picture is fitted into a model's input, as YOLO trainers do: scaled to fit whole, keeping
// its proportions, centred on grey. Boxes the model gives come back to the picture's pixels through
// the same fit.

#include <opencv2/core/mat.hpp>

namespace tracewell {

struct Letterbox {
    double scale = 1;  // input pixels per picture pixel
    int left = 0;      // the picture's first column in the input
    int top = 0;       // the picture's first row in the input
    int scaledWidth = 0;   // the picture's size in the input
    int scaledHeight = 0;
    int width = 0;     // the input's size
    int height = 0;

    // A position of the input, in the picture's pixels.
    double pictureX(double inputX) const { return (inputX - left) / scale; }
    double pictureY(double inputY) const { return (inputY - top) / scale; }
};

Letterbox letterboxOf(int pictureWidth, int pictureHeight, int inputWidth, int inputHeight);

// The picture (8-bit, three channels) placed in the input as `fit` says, on grey 114.
cv::Mat letterboxed(const cv::Mat& picture, const Letterbox& fit);

}  // namespace tracewell
