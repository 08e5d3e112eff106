// The output layouts decoded exactly, on hand-made graphs whose candidates are fixed
// (scripts/make-layout-graphs): thresholds, suppression within a class only, the letterbox undone,
// class names from the metadata, a classes file or the numbers, and masks turned into polygons.

#include "prelabel/detector.hpp"
#include "support/shape_pictures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>

using namespace tracewell;

namespace {

Detector loaded(const std::string& model, const std::optional<std::filesystem::path>& classes = std::nullopt)
{
    auto result = Detector::load(prelabelModel(model), classes, 1);
    if (const std::string* problem = std::get_if<std::string>(&result))
        throw std::runtime_error(*problem);
    return std::move(std::get<Detector>(result));
}

struct ExpectedBox {
    int kind;
    float confidence;
    cv::Rect2d box;
};

// A 128 × 96 picture goes into the 64 × 64 input at half size, 8 rows of grey above: input (12, 12)
// is picture (24, 8).
const std::vector<ExpectedBox> expectedBoxes{
    {0, 0.9f, {24, 8, 32, 32}},   // candidate 1 overlaps it in the same class: suppressed
    {1, 0.7f, {26, 8, 32, 32}},   // the same place in the other class stays
    {1, 0.6f, {88, 72, 16, 16}},  // candidate 3 is below 0.25; the last ones are zero
};

void expectBoxes(const std::vector<Detection>& found, const std::vector<std::string>& names)
{
    ASSERT_EQ(found.size(), expectedBoxes.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].kind, expectedBoxes[i].kind);
        EXPECT_EQ(found[i].classe, names[static_cast<std::size_t>(expectedBoxes[i].kind)]);
        EXPECT_NEAR(found[i].confidence, expectedBoxes[i].confidence, 1e-6);
        EXPECT_NEAR(found[i].box.x, expectedBoxes[i].box.x, 1e-4);
        EXPECT_NEAR(found[i].box.y, expectedBoxes[i].box.y, 1e-4);
        EXPECT_NEAR(found[i].box.width, expectedBoxes[i].box.width, 1e-4);
        EXPECT_NEAR(found[i].box.height, expectedBoxes[i].box.height, 1e-4);
        EXPECT_TRUE(found[i].outline.empty());
    }
}

const cv::Mat widePicture(96, 128, CV_8UC3, cv::Scalar::all(50));

}  // namespace

TEST(LayoutGraphs, ColumnsLayoutWithNamesInTheMetadata)
{
    Detector detector = loaded("layout-columns.onnx");
    EXPECT_FALSE(detector.segments());
    EXPECT_FALSE(detector.namesAreNumbers());
    expectBoxes(detector.detect(widePicture, {}), {"cat", "dog"});
}

TEST(LayoutGraphs, RowsLayoutMultipliesObjectnessAndNamesClassesByNumberWithoutNames)
{
    Detector detector = loaded("layout-rows.onnx");
    EXPECT_TRUE(detector.namesAreNumbers());
    expectBoxes(detector.detect(widePicture, {}), {"0", "1"});
}

TEST(LayoutGraphs, ClassesFileNamesAModelWithoutMetadata)
{
    TempDir folder;
    const std::vector<std::pair<std::string, std::string>> files{
        {"classes.txt", "red fox\r\nbrown bear\r\n\r\n"},
        {"list.yaml", "- red fox\n- brown bear\n"},
        {"data.yaml", "path: .\nnames:\n  0: red fox\n  1: brown bear\n"},
    };
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        writeTextFile(folder / name, content);
        Detector detector = loaded("layout-rows.onnx", folder / name);
        EXPECT_FALSE(detector.namesAreNumbers());
        expectBoxes(detector.detect(widePicture, {}), {"red fox", "brown bear"});
    }
}

TEST(LayoutGraphs, ThresholdsAreTheUsers)
{
    Detector detector = loaded("layout-columns.onnx");
    // Above 0.65 only the best of each class; an IoU limit of 1 suppresses nothing.
    EXPECT_EQ(detector.detect(widePicture, {0.65f, 0.45f}).size(), 2u);
    const std::vector<Detection> all = detector.detect(widePicture, {0.25f, 1.0f});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NEAR(all[1].confidence, 0.8f, 1e-6);
}

TEST(LayoutGraphs, SegmentsBecomePolygonsOfTheMaskInsideTheBox)
{
    const cv::Mat square(128, 128, CV_8UC3, cv::Scalar::all(50));  // half size, no grey
    for (const std::string model : {"layout-segments-columns.onnx", "layout-segments-rows.onnx"}) {
        SCOPED_TRACE(model);
        Detector detector = loaded(model);
        EXPECT_TRUE(detector.segments());
        const std::vector<Detection> found = detector.detect(square, {});
        // The fourth candidate's box holds none of its mask: nothing comes of it.
        ASSERT_EQ(found.size(), 2u);
        const std::vector<std::pair<float, cv::Rect>> expected{{0.9f, {16, 16, 32, 32}}, {0.8f, {80, 80, 32, 32}}};
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].classe, "blob");
            EXPECT_NEAR(found[i].confidence, expected[i].first, 1e-6);
            // The prototype's square of cells at the picture's resolution, its corners rounded a
            // little by the interpolation between cells: a few vertices, not one per pixel.
            std::vector<cv::Point> vertices;
            for (const TPoint& p : found[i].outline)
                vertices.emplace_back(static_cast<int>(p.X), static_cast<int>(p.Y));
            EXPECT_LE(vertices.size(), 8u);
            EXPECT_EQ(cv::boundingRect(vertices), expected[i].second);
            EXPECT_NEAR(cv::contourArea(vertices), 31.0 * 31.0, 31.0 * 31.0 * 0.03);
        }
    }
}
