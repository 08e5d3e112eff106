#pragma once
// The layouts YOLO models give their results in, told apart by the shapes of the outputs:
//   rows      1 × N × (5 + C [+ M])  cx, cy, w, h, objectness, C class scores (YOLOv5, v7)
//   columns   1 × (4 + C [+ M]) × N  cx, cy, w, h, C class scores (YOLOv8 and later)
// with, for segmentation, M mask coefficients per candidate and a second output of M prototypes,
// 1 × M × H × W. Boxes are in pixels of the model's input.

#include <opencv2/core/mat.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tracewell {

enum class OutputLayout {
    Rows,     // one candidate per row, objectness before the class scores
    Columns,  // one candidate per column, no objectness
};

// Where the candidates are in a model's outputs.
struct OutputPlan {
    OutputLayout layout = OutputLayout::Columns;
    int candidates = 0;        // N
    int classes = 0;           // C
    int maskCoefficients = 0;  // M: 0 for a detection model
    int candidateOutput = 0;   // the index of the output holding the candidates
    int prototypeOutput = -1;  // the index of the prototypes' output; -1 for a detection model
};

// An output's shape, "1×84×8400", for messages.
std::string shapeText(const std::vector<int>& shape);

// The plan the output shapes fit. `classCount` (the number of class names known) settles which
// layout a square-ish output is in; without it the longer side holds the candidates. A text naming
// the shapes found when they fit no layout.
std::variant<OutputPlan, std::string> planOutputs(const std::vector<std::vector<int>>& shapes,
                                                  std::optional<int> classCount);

// One candidate above the confidence threshold, in the model's input pixels.
struct Candidate {
    int kind = 0;           // its best class
    float confidence = 0;   // that class's score, times the objectness in the rows layout
    cv::Rect2d box;         // left, top, width, height
    int index = 0;          // its place among the N, for its mask coefficients
};

std::vector<Candidate> candidatesAbove(const cv::Mat& output, const OutputPlan& plan, float confidence);

// The candidate's M mask coefficients.
std::vector<float> maskCoefficientsOf(const cv::Mat& output, const OutputPlan& plan, int index);

}  // namespace tracewell
