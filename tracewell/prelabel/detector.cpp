/*
 * Loads a YOLO ONNX model and runs it on pictures. load reads the file's bytes once and feeds them
 * both to readOnnxFacts, for metadata and input shape, and to OpenCV. It then runs a grey warm-up
 * pass whose output shapes let planOutputs choose the layout. detect letterboxes a picture, runs
 * the net and reads candidates through that plan. It then suppresses overlaps per class and maps
 * each box back to picture pixels, turning it into an outline for a segmentation model. Each
 * detect call sets net_'s input and overwrites outputs_.
 */
#include "prelabel/detector.hpp"

#include "foundations/texts.hpp"
#include "io/file_io.hpp"
#include "prelabel/class_names.hpp"
#include "prelabel/letterbox.hpp"
#include "prelabel/onnx_facts.hpp"
#include "prelabel/segment_outline.hpp"

#include <opencv2/dnn.hpp>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

constexpr int defaultInputSide = 640;  // YOLO's, for a model whose input size is left open

// The reason is placed in brackets after the quoted path, followed by `found` when it is not
// empty.
std::string modelMessage(const fs::path& model, Text reason, const std::string& found, int langue)
{
    return tr(Text::ModelUnreadable, langue) + " \"" + model.string() + "\" (" + tr(reason, langue) +
           (found.empty() ? "" : " " + found) + ")";
}

// The input's height and width: fixed in the graph, else the metadata's "imgsz", else YOLO's 640.
std::optional<cv::Size> inputSizeOf(const OnnxFacts& facts)
{
    const std::vector<int64_t>& dims = facts.inputShape;
    // The input must be four-dimensional with three channels, or with an unfixed channel count
    // (0).
    if (dims.size() != 4 || (dims[1] != 3 && dims[1] != 0))
        return std::nullopt;
    // cv::Size takes the width first, so [1,3,480,640] gives 640 wide by 480 high.
    if (dims[2] > 0 && dims[3] > 0 && dims[2] <= 8192 && dims[3] <= 8192)
        return cv::Size(static_cast<int>(dims[3]), static_cast<int>(dims[2]));
    for (const auto& [key, value] : facts.metadata) {
        if (key != "imgsz")
            continue;
        // "imgsz" is read as a YAML list of height then width: "[480, 640]" gives Size(640, 480).
        // stoi throws invalid_argument or out_of_range, both logic_error, on a non-number, and the
        // search then moves on to the next entry and finally to 640.
        if (const auto sides = classNamesOfText(value); sides && sides->size() == 2) {
            try {
                return cv::Size(std::stoi((*sides)[1]), std::stoi((*sides)[0]));
            } catch (const std::logic_error&) {
            }
        }
    }
    return cv::Size(defaultInputSide, defaultInputSide);
}

std::optional<std::vector<std::string>> metadataNames(const OnnxFacts& facts)
{
    // Only the first "names" entry is read; if it does not parse, the result is none and later
    // entries are not tried.
    for (const auto& [key, value] : facts.metadata)
        if (key == "names")
            return classNamesOfText(value);
    return std::nullopt;
}

std::vector<int> shapeOf(const cv::Mat& output)
{
    return std::vector<int>(output.size.p, output.size.p + output.dims);
}

// The candidates kept by non-maximum suppression within each class, the most confident first.
std::vector<Candidate> suppressed(const std::vector<Candidate>& candidates, float iou, float confidence)
{
    std::map<int, std::vector<int>> byClass;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        byClass[candidates[i].kind].push_back(static_cast<int>(i));
    std::vector<Candidate> kept;
    for (const auto& [kind, members] : byClass) {
        std::vector<cv::Rect2d> boxes;
        std::vector<float> scores;
        for (const int i : members) {
            boxes.push_back(candidates[static_cast<std::size_t>(i)].box);
            scores.push_back(candidates[static_cast<std::size_t>(i)].confidence);
        }
        std::vector<int> survivors;
        // NMSBoxes drops scores under `confidence` and overlaps over `iou`. Its survivors are
        // indices into `boxes`, so `members` maps them back to candidates.
        cv::dnn::NMSBoxes(boxes, scores, confidence, iou, survivors);
        for (const int s : survivors)
            kept.push_back(candidates[static_cast<std::size_t>(members[static_cast<std::size_t>(s)])]);
    }
    // The stable sort keeps ascending class order among equal confidences.
    std::stable_sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) { return a.confidence > b.confidence; });
    return kept;
}

}  // namespace

std::variant<Detector, std::string> Detector::load(const fs::path& model, const std::optional<fs::path>& classesFile,
                                                   int langue)
{
    std::vector<uint8_t> bytes;
    try {
        bytes = readFileBytes(model);
    } catch (const std::runtime_error&) {
        return tr(Text::FileUnreadable, langue) + " \"" + model.string() + "\"";
    }
    const std::optional<OnnxFacts> facts = readOnnxFacts(bytes);
    if (!facts)
        return modelMessage(model, Text::ModelNotOnnx, "", langue);
    const std::optional<cv::Size> input = inputSizeOf(*facts);
    if (!input)
        return modelMessage(model, Text::ModelInputNotPicture, shapeText({facts->inputShape.begin(), facts->inputShape.end()}), langue);

    Detector detector;
    std::optional<std::vector<std::string>> names = metadataNames(*facts);
    // A classes file is read only when the metadata gave no names, so metadata names win even when
    // a file is given.
    if (!names && classesFile) {
        names = readClassNamesFile(*classesFile);
        if (!names)
            return tr(Text::ClassesUnreadable, langue) + " \"" + classesFile->string() + "\"";
    }
    try {
        detector.net_ = cv::dnn::readNetFromONNX(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (detector.net_.empty())
            return modelMessage(model, Text::ModelNotOnnx, "", langue);
        detector.outputNames_ = detector.net_.getUnconnectedOutLayersNames();
        detector.input_ = *input;
        // The warm-up runs on a grey 114 picture of the input size, only to learn the outputs'
        // shapes.
        detector.net_.setInput(cv::dnn::blobFromImage(cv::Mat(*input, CV_8UC3, cv::Scalar::all(114)), 1 / 255.0));
        detector.net_.forward(detector.outputs_, detector.outputNames_);
    } catch (const cv::Exception&) {
        return modelMessage(model, Text::ModelNotOnnx, "", langue);
    }
    std::vector<std::vector<int>> shapes;
    for (const cv::Mat& output : detector.outputs_)
        shapes.push_back(shapeOf(output));
    // The number of names, when known, lets planOutputs decide between layouts whose class counts
    // are both plausible.
    const auto plan = planOutputs(shapes, names ? std::optional<int>(static_cast<int>(names->size())) : std::nullopt);
    if (const std::string* found = std::get_if<std::string>(&plan))
        return modelMessage(model, Text::ModelOutputsNoLayout, *found, langue);
    detector.plan_ = std::get<OutputPlan>(plan);

    detector.namesAreNumbers_ = !names;
    detector.names_ = names.value_or(std::vector<std::string>());
    // A class the names leave out is named by its number.
    while (static_cast<int>(detector.names_.size()) < detector.plan_.classes)
        detector.names_.push_back(std::to_string(detector.names_.size()));
    return detector;
}

std::vector<Detection> Detector::detect(const cv::Mat& picture, const DetectionThresholds& thresholds)
{
    // Example: a 1280×720 picture into 640×640 has scale 0.5 and top 140, so input y 140 maps back
    // to picture row 0.
    const Letterbox fit = letterboxOf(picture.cols, picture.rows, input_.width, input_.height);
    // swapRB turns the blue-green-red picture into red-green-blue, and crop is off because the
    // letterbox already has the input's size.
    net_.setInput(cv::dnn::blobFromImage(letterboxed(picture, fit), 1 / 255.0, cv::Size(), cv::Scalar(), true, false));
    net_.forward(outputs_, outputNames_);
    const cv::Mat& output = outputs_[static_cast<std::size_t>(plan_.candidateOutput)];

    std::vector<Detection> found;
    for (const Candidate& c : suppressed(candidatesAbove(output, plan_, thresholds.confidence), thresholds.iou,
                                         thresholds.confidence)) {
        Detection d;
        d.kind = c.kind;
        // names_ was padded to at least plan_.classes entries, so every class number indexes it.
        d.classe = names_[static_cast<std::size_t>(c.kind)];
        d.confidence = c.confidence;
        // Boxes are mapped back through the same fit and clamped to the picture, which trims any
        // part lying in the grey padding.
        const double left = std::clamp(fit.pictureX(c.box.x), 0.0, static_cast<double>(picture.cols));
        const double top = std::clamp(fit.pictureY(c.box.y), 0.0, static_cast<double>(picture.rows));
        const double right = std::clamp(fit.pictureX(c.box.x + c.box.width), 0.0, static_cast<double>(picture.cols));
        const double bottom = std::clamp(fit.pictureY(c.box.y + c.box.height), 0.0, static_cast<double>(picture.rows));
        // A box narrower or shorter than one pixel after clamping, such as one wholly in the
        // padding, is dropped.
        if (right - left < 1 || bottom - top < 1)
            continue;
        d.box = cv::Rect2d(left, top, right - left, bottom - top);
        if (segments()) {
            d.outline = segmentOutline(outputs_[static_cast<std::size_t>(plan_.prototypeOutput)],
                                       maskCoefficientsOf(output, plan_, c.index), c.box, fit, picture.size());
            // A segmentation candidate whose mask yields no outline is dropped, even though its
            // box was kept.
            if (d.outline.empty())
                continue;
        }
        found.push_back(std::move(d));
    }
    return found;
}

}  // namespace tracewell
