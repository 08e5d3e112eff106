// Pre-labelling a folder: which images a pass takes, proposals added as one change with their
// confidence, and a model that cannot be used named clearly with nothing added.

#include "prelabel/prelabel_command.hpp"

#include "editing/editing_fixture.hpp"
#include "support/one_image_workspace.hpp"
#include "support/shape_pictures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace tracewell;

namespace {

// Five images, with langue set to 1 so that messages and errors come in English.
class PrelabelTest : public EditingTest {
protected:
    PrelabelTest() : EditingTest(5) { ws.langue = 1; }
};

// The model's path is quoted and followed by the reason in parentheses, matching the text
// prelabelFolder shows on failure.
std::string modelProblem(const std::filesystem::path& model, const std::string& reason)
{
    return "Error ! the model cannot be read: \"" + model.string() + "\" (" + reason + ")";
}

}  // namespace

TEST_F(PrelabelTest, AShardTakesEveryNthImageFromItsIndexAndOnlyEmptySkipsImagesWithShapes)
{
    // Images 1, 2 and 3 each get a different kind of shape, so onlyEmpty must treat points and
    // rectangles as shapes, as well as polygons.
    polygons(1).push_back(square(0, 0, 5));
    points(2).push_back({{1, 1}, "p"});
    rects(3).push_back({{0, 0}, {4, 4}, "r"});
    struct Case {
        bool onlyEmpty;
        Shard shard;
        std::vector<int32_t> images;
    };
    // The cases show that a shard {index, count} takes the images i where i modulo count equals
    // index. For example, {1, 3} gives candidates 1 and 4; with onlyEmpty, image 1 holds a
    // polygon, so only 4 is left. {0, 8} takes only image 0 of the five.
    const std::vector<Case> cases{
        {false, {0, 1}, {0, 1, 2, 3, 4}},
        {true, {0, 1}, {0, 4}},
        {false, {0, 2}, {0, 2, 4}},
        {false, {1, 2}, {1, 3}},
        {false, {2, 3}, {2}},
        {true, {1, 3}, {4}},
        {false, {0, 8}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shard.index) + "/" + std::to_string(c.shard.count) + (c.onlyEmpty ? " only empty" : ""));
        EXPECT_EQ(imagesToPrelabel(ws, c.onlyEmpty, c.shard), c.images);
    }
}

TEST_F(PrelabelTest, BoxesBecomeRectanglesOfWholePixelsAndOutlinesPolygonsAllMarkedAsProposals)
{
    // The box is x 10.4, y 20.6, width 30.2, height 9.8. Its corner rounds to (10, 21), and its
    // far edges at 40.6 and 30.4 round to 41 and 30. The confidence of 0.87654 is kept to three
    // decimals as 0.877.
    Detection box{1, "dog", 0.87654f, {10.4, 20.6, 30.2, 9.8}, {}};
    Detection outline{0, "blob", 0.5f, {0, 0, 9, 9}, {{0, 0}, {8, 0}, {4, 8}}};
    // The return value is the number of shapes added to image 2: one rectangle from the box and
    // one polygon from the non-empty outline.
    EXPECT_EQ(addProposals(ws, 2, {box, outline}), 2u);
    ASSERT_EQ(rects(2).size(), 1u);
    const trectangle& r = rects(2)[0];
    EXPECT_EQ(r.topleft, TPoint(10, 21));
    EXPECT_EQ(r.bottomright, TPoint(40, 29));  // edges at 41 and 30: the pixels before them are the last inside
    EXPECT_EQ(r.classe, "dog");
    EXPECT_EQ(r.proposal, 0.877);
    ASSERT_EQ(polygons(2).size(), 1u);
    EXPECT_EQ(polygons(2)[0].points, outline.outline);
    EXPECT_EQ(polygons(2)[0].proposal, 0.5);
    // Each proposal's class is registered in the workspace's class list for its kind of shape.
    EXPECT_EQ(ws.classesrectangles, std::vector<std::string>{"dog"});
    EXPECT_EQ(ws.classesPolygones, std::vector<std::string>{"blob"});
}

TEST_F(PrelabelTest, AFolderGetsTheModelsProposalsAsOneChangeWithALineAnImage)
{
    TempDir folder;
    writeShapePictures(folder.path(), 2, 11);
    writeTextFile(folder / "shapes_0002.jpg", "not a picture");
    // The third name is a text file, so the pass must skip it and still finish with Done.
    ws = imagesWorkspace(folder.path(), {"shapes_0000.jpg", "shapes_0001.jpg", "shapes_0002.jpg"});
    ws.langue = 1;
    PrelabelRequest request;
    request.model = prelabelModel("shapes-yolo-columns.onnx");
    EXPECT_EQ(prelabelFolder(context, request), Outcome::Done);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before all", "after done"}));
    std::size_t proposals = 0;
    for (int i = 0; i < 2; ++i) {
        for (const trectangle& r : rects(i)) {
            // Every rectangle is marked as a proposal, with a confidence from 0.25 to 1.
            EXPECT_TRUE(r.proposal && *r.proposal >= 0.25 && *r.proposal <= 1);
            EXPECT_TRUE(r.classe == "circle" || r.classe == "square" || r.classe == "triangle") << r.classe;
        }
        proposals += rects(i).size();
    }
    EXPECT_GT(proposals, 0u);
    EXPECT_TRUE(rects(2).empty());
    ASSERT_EQ(ui.progressTexts.size(), 3u);  // two images and the clearing line
    EXPECT_EQ(ui.progressTexts[0], "Pre-labelling, image 1/3 \"shapes_0000.jpg\": " + std::to_string(rects(0).size()) + " proposal(s)");
    // An unreadable image is a warning, not an error: the pass carries on and still reports the
    // proposals added on the two readable images.
    ASSERT_EQ(ui.warningMessages.size(), 1u);
    EXPECT_TRUE(ui.warningMessages[0].starts_with("Error ! the image cannot be read:")) << ui.warningMessages[0];
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Pre-labelled: " + std::to_string(proposals) +
                                                    " proposal(s) on 2 image(s), to review"});
}

TEST_F(PrelabelTest, AModelThatCannotBeUsedIsNamedAndNothingIsAdded)
{
    TempDir folder;
    writeTextFile(folder / "notes.onnx", "hello, this is no model");
    {
        // The first half of a real model: its protobuf ends inside a field.
        const std::string whole = readTextFile(prelabelModel("shapes-yolo-rows.onnx"));
        // The ofstream is a temporary, so the file is flushed and closed before any case reads it.
        std::ofstream(folder / "half.onnx", std::ios::binary) << whole.substr(0, whole.size() / 2);
    }
    // These outputs have the shape 1×3×2×2, which matches none of the layouts listed in the
    // message.
    const std::string noLayout = "its outputs fit no YOLO layout (1×N×(5+C) or 1×(4+C)×N, and 1×M×H×W for segments): 1×3×2×2";
    struct Case {
        std::filesystem::path model;
        std::optional<std::filesystem::path> classes;
        std::string message;
    };
    const std::vector<Case> cases{
        {folder / "notes.onnx", std::nullopt, modelProblem(folder / "notes.onnx", "it is not an ONNX file OpenCV reads")},
        {folder / "half.onnx", std::nullopt, modelProblem(folder / "half.onnx", "it is not an ONNX file OpenCV reads")},
        {prelabelModel("layout-none.onnx"), std::nullopt, modelProblem(prelabelModel("layout-none.onnx"), noLayout)},
        {folder / "missing.onnx", std::nullopt, "Error ! the file cannot be read: \"" + (folder / "missing.onnx").string() + "\""},
        {prelabelModel("layout-rows.onnx"), folder / "missing.txt",
         "Error ! the classes file cannot be read: \"" + (folder / "missing.txt").string() + "\""},
    };
    // One existing rectangle is added so the comparison shows that a failed pass neither removes
    // nor adds anything.
    rects(0).push_back({{1, 1}, {5, 5}, "kept"});
    const Workspace before = ws;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.string());
        // The errors are cleared for each case, so each case must produce exactly its one message.
        ui.errors.clear();
        PrelabelRequest request;
        request.model = c.model;
        request.classesFile = c.classes;
        EXPECT_EQ(prelabelFolder(context, request), Outcome::Failed);
        EXPECT_EQ(ui.errors, std::vector<std::string>{c.message});
        EXPECT_EQ(ws.rectangles, before.rectangles);
        EXPECT_EQ(ws.classesrectangles, before.classesrectangles);
    }
    // No case opened a change: a model or classes file that cannot be used stops the pass before
    // anything is recorded.
    EXPECT_TRUE(observer.calls.empty());
}
