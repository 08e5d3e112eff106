/*
 * Tests UndoHistory through runChange on a small three-image folder built by FormatFixture. Each
 * test runs edits under a declared ChangeScope, then checks that undo and redo give back the
 * annotation state, the selection and the current image. The tests also cover how steps are
 * grouped: nested changes make one step, and changes that alter no shape make none. Further cases
 * cover dropping the redo after a new change, dropping the history when the folder differs,
 * clearing inside an open change, per-image storage for AllImages steps, the step-count and memory
 * bounds, and the files an import carries.
 */
#include "editing/undo_history.hpp"

#include "formats/format_fixture.hpp"
#include "formats/via/via_import.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace tracewell;

namespace {

// A folder of three images: image 0 holds a polygon, a point and a rectangle; image 1 a polygon.
struct History : FormatFixture {
    // Shared by change() and most tests; each test gets a fresh, empty history from the fixture.
    UndoHistory history;

    History()
    {
        // Image 2 (c.jpg) gets no shapes, so the VIA import and the image switch in the tests
        // below land on an empty image.
        addImage("a.jpg");
        addImage("b.jpg");
        addImage("c.jpg");
        addPolygon(0, {{0, 0}, {10, 0}, {10, 10}}, "cat");
        addPoint(0, {5, 5}, "eye", 1);
        ws.rectangles[0].rectangles.push_back({{1, 1}, {4, 4}, "box"});
        addPolygon(1, {{20, 20}, {30, 20}, {30, 30}}, "dog");
        ws.classesPolygones = {"cat", "dog"};
        ws.classesPoints = {"eye"};
        ws.classesrectangles = {"box"};
        // CurrentImage scopes in the tests below therefore name image 0 unless a test selects
        // another image.
        ws.indexImage = 0;
    }

    // Wraps an edit so that it always ends with Done. Whether a step is recorded then depends only
    // on whether shapes changed, as AChangeThatAlteredNoShapeLeavesNoStep shows.
    Outcome change(ChangeScope scope, const std::function<void(Workspace&)>& edit)
    {
        return runChange(ws, &history, scope, [&] {
            edit(ws);
            return Outcome::Done;
        });
    }
};

// name gives the parameterised test its name through CaseName; edit gets the Ui and the temporary
// folder so that the import case can write and pick a file.
struct StepCase {
    std::string name;
    ChangeScope scope;
    std::function<void(Workspace&, FakeUi&, const std::filesystem::path& tmp)> edit;
};

// Writes a VIA document with a polygon for b.jpg and a point for c.jpg. It then queues the file
// the import will pick and two answers for its class questions, in the order the Ui is asked.
void pushViaFile(FakeUi& ui, const std::filesystem::path& tmp)
{
    const auto file = tmp / "in.json";
    writeTextFile(file,
                  "{\"b\":{\"filename\":\"b.jpg\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"polygon\","
                  "\"all_points_x\":[1,9,9,1],\"all_points_y\":[1,1,9,1]},\"region_attributes\":{\"classe\":\"new\"}}}},"
                  "\"c\":{\"filename\":\"c.jpg\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"point\",\"cx\":2,"
                  "\"cy\":3},\"region_attributes\":{\"classe\":\"nose\"}}}}}");
    ui.fileAnswers.push_back(file);
    ui.classAnswers.push_back({"dp", 0});
    ui.classAnswers.push_back({"dg", 0});
}

// CurrentImage cases touch only image 0, and AllImages cases touch several images. Class-list
// edits go along with a shape edit, because a class-list change alone records no step.
const StepCase stepCases[] = {
    {"FinishedPolygon", ChangeScope::CurrentImage,
     [](Workspace& ws, FakeUi&, const auto&) {
         ws.imagesContent[0].polygones.push_back({{{50, 50}, {60, 50}, {60, 60}}, "cat"});
         // The selection after the step differs from the one before (polygon 0), so redo must give
         // back the unselected state.
         ws.unselect();
     }},
    {"PointWithItsClass", ChangeScope::CurrentImage,
     [](Workspace& ws, FakeUi&, const auto&) {
         ws.pointsImages[0].points.push_back({{7, 8}, "nose", 0});
         ws.classesPoints.push_back("nose");
     }},
    {"RectangleWithItsClass", ChangeScope::CurrentImage,
     [](Workspace& ws, FakeUi&, const auto&) {
         ws.rectangles[0].rectangles.push_back({{10, 20}, {50, 80}, "door"});
         updateClasses(ws);
     }},
    {"DeletionOfTheSelectedPolygon", ChangeScope::CurrentImage,
     [](Workspace& ws, FakeUi&, const auto&) {
         ws.imagesContent[0].polygones.erase(ws.imagesContent[0].polygones.begin());
         // Undo must restore polygoneSelected to 0, and redo must restore it to -1.
         ws.polygoneSelected = -1;
     }},
    {"ClassChange", ChangeScope::CurrentImage,
     [](Workspace& ws, FakeUi&, const auto&) { ws.rectangles[0].rectangles[0].classe = "crate"; }},
    {"ClassConversionOverAllImages", ChangeScope::AllImages,
     [](Workspace& ws, FakeUi&, const auto&) {
         for (auto& image : ws.imagesContent)
             for (auto& p : image.polygones)
                 p.classe = "animal";
         updateClasses(ws);
     }},
    {"RemovalOfAllPoints", ChangeScope::AllImages,
     [](Workspace& ws, FakeUi&, const auto&) {
         for (auto& image : ws.pointsImages)
             image.points.clear();
     }},
    {"ViaImport", ChangeScope::AllImages,
     [](Workspace& ws, FakeUi& ui, const auto& tmp) {
         pushViaFile(ui, tmp);
         // A failed ASSERT here only leaves the lambda; the ASSERT_NE on the state after still
         // stops the test.
         ASSERT_EQ(importVia(ws, ui), Outcome::Done);
     }},
};

struct EveryKindOfStep : History, testing::WithParamInterface<StepCase> {};

TEST_P(EveryKindOfStep, UndoPutsBackTheStateBeforeAndRedoTheStateAfter)
{
    // Set before the change, so undo has a non-default selection to give back.
    ws.polygoneSelected = 0;
    ws.classe_points_selected = "eye";
    const auto before = annotationState(ws);
    // A full copy, kept only for its selection fields.
    const Workspace selectionBefore = ws;
    runChange(ws, &history, GetParam().scope, [&] {
        GetParam().edit(ws, ui, tmp.path());
        return Outcome::Done;
    });
    const auto after = annotationState(ws);
    // A case that altered no shape would record no step, and every undo check below would be
    // meaningless.
    ASSERT_NE(after, before);
    const int32_t selectedAfter = ws.polygoneSelected;

    ASSERT_TRUE(history.undo(ws));
    EXPECT_EQ(annotationState(ws), before);
    EXPECT_EQ(ws.polygoneSelected, selectionBefore.polygoneSelected);
    EXPECT_EQ(ws.classe_points_selected, selectionBefore.classe_points_selected);
    // Exactly one step was recorded for the whole case.
    EXPECT_FALSE(history.canUndo());

    ASSERT_TRUE(history.redo(ws));
    EXPECT_EQ(annotationState(ws), after);
    EXPECT_EQ(ws.polygoneSelected, selectedAfter);
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.canUndo());
}

INSTANTIATE_TEST_SUITE_P(Steps, EveryKindOfStep, testing::ValuesIn(stepCases), CaseName());

TEST_F(History, AVertexDropIsOneStepAndUndoLeavesNoVertexHeld)
{
    const auto before = annotationState(ws);
    // The vertex was grabbed before the change (the press); the release moves it.
    ws.polygoneChanged = 0;
    // Vertex 2 of polygon 0 is the one held; the release moves it to (300, 200).
    ws.pointChanged = 2;
    change(ChangeScope::CurrentImage, [](Workspace& w) {
        w.imagesContent[0].polygones[0].points[2] = {300, 200};
        w.polygoneChanged = -1;
        w.pointChanged = -1;
    });

    // The grab happened outside the change, so the press and the release give one step, not two.
    EXPECT_EQ(history.undoableSteps(), 1u);
    ASSERT_TRUE(history.undo(ws));
    EXPECT_EQ(annotationState(ws), before);
    // A held vertex is the mouse's, not a selection to give back: a later release moves nothing.
    EXPECT_EQ(ws.pointChanged, -1);
    EXPECT_EQ(ws.polygoneChanged, -1);
    ASSERT_TRUE(history.redo(ws));
    EXPECT_EQ(ws.imagesContent[0].polygones[0].points[2], (TPoint{300, 200}));
}

TEST_F(History, AChangeThatAlteredNoShapeLeavesNoStep)
{
    // A no-op edit, a cancelled change, a selection-only change and a class-list-only change: none
    // alters a shape, so recordedSteps stays 0.
    change(ChangeScope::CurrentImage, [](Workspace&) {});
    runChange(ws, &history, ChangeScope::AllImages, [] { return Outcome::Cancelled; });
    change(ChangeScope::CurrentImage, [](Workspace& w) { w.polygoneSelected = 0; });
    change(ChangeScope::CurrentImage, [](Workspace& w) { w.classesPolygones.push_back("typed"); });
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.recordedSteps(), 0u);
}

TEST_F(History, NestedChangesMakeOneStepWidenedToTheOuterScopes)
{
    const auto before = annotationState(ws);
    change(ChangeScope::CurrentImage, [&](Workspace& w) {
        w.imagesContent[0].polygones.clear();
        // The inner AllImages scope widens the outer CurrentImage change. The one step then keeps
        // image 1 too, and undo brings back both cleared polygons.
        change(ChangeScope::AllImages, [](Workspace& inner) { inner.imagesContent[1].polygones.clear(); });
    });
    EXPECT_EQ(history.undoableSteps(), 1u);
    ASSERT_TRUE(history.undo(ws));
    EXPECT_EQ(annotationState(ws), before);
}

TEST_F(History, UndoGoesBackToTheImageOfTheStepWithItsSelection)
{
    ws.rectangleselected = 0;
    change(ChangeScope::CurrentImage, [](Workspace& w) {
        w.rectangles[0].rectangles.clear();
        w.rectangleselected = -1;
    });
    // After the step the user moves to image 2 and starts a polygon there. Undo returns to image 0
    // with rectangle 0 selected as before the step, and drops the unfinished polygon.
    selectImage(ws, 2);
    ws.polygone.points = {{1, 1}};

    ASSERT_TRUE(history.undo(ws));
    EXPECT_EQ(ws.indexImage, 0);
    EXPECT_EQ(ws.rectangleselected, 0);
    EXPECT_TRUE(ws.polygone.points.empty()) << "the shape under construction belonged to image 2";
    EXPECT_EQ(ws.rectangles[0].rectangles.size(), 1u);
}

TEST_F(History, ANewChangeAfterAnUndoDropsTheRedo)
{
    change(ChangeScope::CurrentImage, [](Workspace& w) { w.pointsImages[0].points.clear(); });
    ASSERT_TRUE(history.undo(ws));
    // Recording after an undo truncates the redo branch, so image 0's point stays as undo left it
    // (one point).
    change(ChangeScope::CurrentImage, [](Workspace& w) { w.rectangles[0].rectangles.clear(); });
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo(ws));
    EXPECT_EQ(ws.pointsImages[0].points.size(), 1u);
}

TEST_F(History, AStepOnAnotherFolderIsNotAppliedAndTheHistoryIsDropped)
{
    change(ChangeScope::CurrentImage, [](Workspace& w) { w.pointsImages[0].points.clear(); });
    // Adding an image makes the workspace differ from the folder the step was recorded on. Undo
    // refuses, empties the history and leaves the points cleared.
    addImage("d.jpg");
    EXPECT_FALSE(history.undo(ws));
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(ws.pointsImages[0].points.empty());
}

TEST_F(History, ClearForgetsEverythingAndAnOpenChange)
{
    change(ChangeScope::CurrentImage, [](Workspace& w) { w.pointsImages[0].points.clear(); });
    // A folder opened inside a change: the change's end records nothing.
    change(ChangeScope::CurrentImage, [this](Workspace& w) {
        // The history is cleared while the change is open, so the polygon clearing after it is not
        // recorded either, and bytesHeld drops to 0.
        history.clear();
        w.imagesContent[0].polygones.clear();
    });
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.bytesHeld(), 0u);
}

// A folder of 10,000 images, each with a polygon of 20 vertices.
struct LargeFolder : testing::Test {
    Workspace ws;
    LargeFolder()
    {
        const int count = 10000;
        ws.directory = "/nowhere";
        for (int i = 0; i < count; ++i) {
            ws.images.push_back("img" + std::to_string(i) + ".jpg");
            // Every image holds one polygon of 20 equal vertices (i, i), so storing all images
            // costs at least 10,000 × 20 TPoints.
            ws.imagesContent.push_back({{{std::vector<TPoint>(20, TPoint{i, i}), "cls"}}});
            ws.pointsImages.emplace_back();
            ws.rectangles.emplace_back();
        }
        ws.indexImage = 0;
    }
};

TEST_F(LargeFolder, AnAllImagesStepKeepsOnlyTheImagesItChanged)
{
    UndoHistory history;
    runChange(ws, &history, ChangeScope::AllImages, [&] {
        ws.imagesContent[4321].polygones.clear();
        ws.pointsImages[17].points.push_back({{1, 2}, "p", 0});
        return Outcome::Done;
    });
    ASSERT_EQ(history.undoableSteps(), 1u);
    // Only images 4321 and 17 differ after the step, so the step keeps just those two and stays
    // under 4 KiB.
    EXPECT_LT(history.bytesHeld(), 4096u) << "two images kept, not ten thousand";

    UndoHistory whole;
    runChange(ws, &whole, ChangeScope::AllImages, [&] {
        for (auto& image : ws.imagesContent)
            image.polygones[0].classe = "other";
        return Outcome::Done;
    });
    // Every image's polygon changed class, so this step must keep all ten thousand images with
    // their vertices.
    EXPECT_GT(whole.bytesHeld(), 10000u * 20 * sizeof(TPoint));

    ASSERT_TRUE(history.undo(ws));  // the two images are not those the later step changed
    EXPECT_EQ(ws.imagesContent[4321].polygones.size(), 1u);
    EXPECT_TRUE(ws.pointsImages[17].points.empty());
}

TEST_F(History, KeepsAtLeastTwoHundredStepsAndDropsTheOldestBeyondItsBound)
{
    // A bound of 300 steps: 350 steps are recorded, and the oldest 50 are dropped.
    UndoHistory bounded(300);
    const std::uint64_t opened = bounded.position();
    for (int k = 0; k < 350; ++k)
        runChange(ws, &bounded, ChangeScope::CurrentImage, [&] {
            ws.pointsImages[0].points.push_back({{k, k}, "eye", 0});
            return Outcome::Done;
        });
    EXPECT_EQ(bounded.undoableSteps(), 300u);
    while (bounded.undo(ws)) {
    }
    // The fixture's one point plus the 50 points added by dropped steps remain after undoing
    // everything kept.
    EXPECT_EQ(ws.pointsImages[0].points.size(), 1u + 50u) << "the first 50 steps were dropped";
    EXPECT_NE(bounded.position(), opened) << "the oldest state kept is not the state before the dropped steps";

    for (int k = 0; k < 250; ++k)
        change(ChangeScope::CurrentImage, [&](Workspace& w) { w.pointsImages[0].points.push_back({{k, -k}, "eye", 0}); });
    // The default-constructed history holds all 250 steps, so its bound is above 250.
    EXPECT_EQ(history.undoableSteps(), 250u) << "the default history holds more than 200 steps";
}

TEST_F(History, DropsTheOldestStepsWhileTheyHoldMoreThanItsMemoryBound)
{
    // A count bound of 1000 is never reached, so only the 64 KiB memory bound drops steps. Each
    // step replaces image 0's polygon with 1000 vertices (k, k).
    UndoHistory bounded(1000, 64 * 1024);
    for (int k = 0; k < 20; ++k)
        runChange(ws, &bounded, ChangeScope::CurrentImage, [&] {
            ws.imagesContent[0].polygones = {{std::vector<TPoint>(1000, TPoint{k, k}), "big"}};
            return Outcome::Done;
        });
    EXPECT_LE(bounded.bytesHeld(), 64u * 1024);
    EXPECT_GE(bounded.undoableSteps(), 1u);
    EXPECT_LT(bounded.undoableSteps(), 20u);
    const std::size_t kept = bounded.undoableSteps();
    for (std::size_t k = 0; k < kept; ++k)
        ASSERT_TRUE(bounded.undo(ws));
    // The kept steps are the last ones, k = 20 − kept … 19; undoing them all leaves the state
    // after step 20 − kept − 1. For example, kept = 3 keeps steps 17–19 and leaves vertex (16,
    // 16).
    const auto first = static_cast<int32_t>(20 - kept - 1);
    EXPECT_EQ(ws.imagesContent[0].polygones.at(0).points.at(0), (TPoint{first, first}));
}

}  // namespace

// What an import carries from the file goes and comes back with its shapes, and a change of one
// image leaves it as it is.
TEST_F(History, UndoAndRedoTakeBackWhatAnImportCarried)
{
    pushViaFile(ui, tmp.path());
    const auto before = ws.carriedFiles();
    // The import runs inside an AllImages change so that its shapes and the VIA document it
    // attaches form one step.
    ASSERT_EQ(runChange(ws, &history, ChangeScope::AllImages, [&] { return importVia(ws, ui); }), Outcome::Done);
    const auto imported = ws.carriedFiles();
    ASSERT_NE(imported.viaFile, nullptr);

    ASSERT_TRUE(history.undo(ws));
    // Undo takes away the carried document along with the imported shapes.
    EXPECT_TRUE(ws.carriedFiles() == before);
    ASSERT_TRUE(history.redo(ws));
    EXPECT_TRUE(ws.carriedFiles() == imported);
    // Redo gives back the very document the imported polygon refers to, not just an equal one.
    EXPECT_EQ(ws.imagesContent[1].polygones.back().carried->document, imported.viaFile);

    // A CurrentImage step and its undo on image 0 must leave the carried files as the import left
    // them.
    change(ChangeScope::CurrentImage, [](Workspace& w) { w.imagesContent[0].polygones.clear(); });
    ASSERT_TRUE(history.undo(ws));
    EXPECT_TRUE(ws.carriedFiles() == imported);
}
