#pragma once
// A YOLO model the user has, read from its ONNX file by OpenCV's DNN module, and what it finds in a
// picture: boxes, or outlines for a segmentation model, each with its class and confidence, after
// the thresholds and non-maximum suppression per class. Nothing is ever downloaded.

#include "model/annotations.hpp"
#include "prelabel/output_layout.hpp"

#include <opencv2/core/mat.hpp>
#include <opencv2/dnn/dnn.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tracewell {

// One object a model found, in the picture's pixels.
struct Detection {
    int kind = 0;               // its class number
    std::string classe;         // its class name
    float confidence = 0;       // 0 to 1
    cv::Rect2d box;             // left, top, width, height
    std::vector<TPoint> outline;  // a segmentation model's polygon; empty for a box model
};

struct DetectionThresholds {
    float confidence = 0.25f;  // candidates below are dropped
    float iou = 0.45f;         // of two boxes of a class overlapping more, the less confident goes
};

class Detector {
public:
    // Reads the model, runs it once on a grey picture to learn its outputs' layout, and takes the
    // class names from its metadata, else from `classesFile`, else their numbers. A text for the
    // user, naming what was found, when the file is no model OpenCV reads or its outputs fit no
    // layout, or the classes file cannot be read.
    static std::variant<Detector, std::string> load(const std::filesystem::path& model,
                                                    const std::optional<std::filesystem::path>& classesFile,
                                                    int langue);

    // `picture` is 8-bit blue-green-red, as loadColourPicture gives it; the most confident first.
    std::vector<Detection> detect(const cv::Mat& picture, const DetectionThresholds& thresholds);

    bool segments() const { return plan_.prototypeOutput >= 0; }
    const std::vector<std::string>& classNames() const { return names_; }
    // True when the names are the class numbers: the model had none and no file was given.
    bool namesAreNumbers() const { return namesAreNumbers_; }

private:
    Detector() = default;

    cv::dnn::Net net_;
    std::vector<std::string> outputNames_;
    OutputPlan plan_;
    cv::Size input_;
    std::vector<std::string> names_;
    bool namesAreNumbers_ = false;
    std::vector<cv::Mat> outputs_;  // reused between pictures
};

}  // namespace tracewell
