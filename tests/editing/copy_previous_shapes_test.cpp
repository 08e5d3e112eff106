#include "editing/copy_previous_shapes.hpp"

#include "foundations/texts.hpp"
#include "editing/undo_history.hpp"
#include "formats/format_fixture.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

struct CopyPrevious : FormatFixture {
    CopyPrevious()
    {
        addImage("a.jpg", 200, 200);
        addImage("b.jpg", 40, 30);  // smaller: some copied shapes leave it
        ws.indexImage = 1;
    }
};

TEST_F(CopyPrevious, CopiesEveryShapeWithItsClassSkippingThoseTheImageHoldsAndClipsToTheSmallerPicture)
{
    addPolygon(0, {{0, 0}, {150, 0}, {150, 150}}, "road");
    addPolygon(0, {{5, 5}, {9, 5}, {9, 9}}, "sign");
    addPolygon(0, {{100, 100}, {120, 100}, {120, 120}}, "far");  // wholly outside image 1
    addPoint(0, {100, 120}, "lamp", 1);  // outside image 1
    addPoint(0, {20, 10}, "pole", 1);
    addPoint(0, {3, 3}, "eye", 2);
    addPoint(0, {10, 20}, "flag", 3);  // tied to a polygon left out
    addPoint(0, {4, 4}, "nose", 7);  // a link to no polygon stays as it was
    ws.rectangles[0].rectangles = {{{1, 1}, {180, 190}, "car"}, {{2, 2}, {3, 3}, "tag"}};
    // Image 1 already holds the "sign" polygon (another class), a point at (3, 3) and the "tag" corners.
    addPolygon(1, {{5, 5}, {9, 5}, {9, 9}}, "other");
    addPoint(1, {3, 3}, "kept", 0);
    ws.rectangles[1].rectangles = {{{2, 2}, {3, 3}, "mine"}};
    ws.classesPolygones = {"other"};

    EXPECT_EQ(copyPreviousImageShapes(ws, ui), Outcome::Done);

    // Image 1 is 40 x 30: "road" is cut at its right and bottom edges, "far" and "lamp" are left
    // out, "car" is cut to the picture.
    ASSERT_EQ(ws.imagesContent[1].polygones.size(), 2u);
    EXPECT_EQ(ws.imagesContent[1].polygones[0].classe, "other");
    EXPECT_EQ(ws.imagesContent[1].polygones[1], (tpolygon{{{0, 0}, {39, 0}, {39, 29}, {29, 29}}, "road"}));
    // "pole" was tied to "road" (now polygon 2 here); the link of "eye" went to the "sign" polygon
    // this image already held (polygon 1), but "eye" itself is a duplicate of the point at (3, 3);
    // "flag" lost its polygon and goes to the nearest.
    EXPECT_EQ(ws.pointsImages[1].points, (std::vector<tpoint_>{{{3, 3}, "kept", 0},
                                                               {{20, 10}, "pole", 2},
                                                               {{10, 20}, "flag", 0},
                                                               {{4, 4}, "nose", 7}}));
    EXPECT_EQ(ws.rectangles[1].rectangles,
              (std::vector<trectangle>{{{2, 2}, {3, 3}, "mine"}, {{1, 1}, {39, 29}, "car"}}));
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"other", "road"}));
    EXPECT_EQ(ws.classesPoints, (std::vector<std::string>{"pole", "flag", "nose"}));
    EXPECT_EQ(ws.classesrectangles, (std::vector<std::string>{"car"}));
    const std::string report = tr(Text::CopyFittedLead, 0) + " 2 " + tr(Text::CopyFittedCut, 0) + ", 2 " +
                               tr(Text::CopyFittedLeftOut, 0);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{report}));
    // The previous image is untouched.
    EXPECT_EQ(ws.imagesContent[0].polygones.size(), 3u);
    EXPECT_EQ(ws.pointsImages[0].points.size(), 5u);

    EXPECT_EQ(copyPreviousImageShapes(ws, ui), Outcome::Done);  // a second time adds nothing
    EXPECT_EQ(ws.imagesContent[1].polygones.size(), 2u);
    EXPECT_EQ(ws.pointsImages[1].points.size(), 4u);
    EXPECT_EQ(ws.rectangles[1].rectangles.size(), 2u);
}

TEST_F(CopyPrevious, OntoAPictureAsLargeNothingIsCutAndNothingIsSaid)
{
    addImage("c.jpg", 40, 30);
    ws.indexImage = 2;
    addPolygon(1, {{0, 0}, {39, 0}, {39, 29}}, "road");
    addPoint(1, {39, 29}, "corner", 1);
    ws.rectangles[1].rectangles = {{{0, 0}, {39, 29}, "all"}};
    EXPECT_EQ(copyPreviousImageShapes(ws, ui), Outcome::Done);
    EXPECT_EQ(shapesOf(ws, 2), shapesOf(ws, 1));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CopyPrevious, IsOneUndoableStep)
{
    addPolygon(0, {{0, 0}, {10, 0}, {10, 10}}, "road");
    addPoint(0, {1, 1}, "eye", 1);
    const auto before = annotationState(ws);
    UndoHistory history;
    runChange(ws, &history, ChangeScope::CurrentImage, [&] { return copyPreviousImageShapes(ws, ui); });
    ASSERT_EQ(history.undoableSteps(), 1u);
    ASSERT_TRUE(history.undo(ws));
    EXPECT_EQ(annotationState(ws), before);
}

TEST_F(CopyPrevious, RefusedOnTheFirstImageAndWithNoFolder)
{
    addPolygon(0, {{0, 0}, {10, 0}, {10, 10}}, "road");
    ws.indexImage = 0;
    const auto before = annotationState(ws);
    EXPECT_EQ(copyPreviousImageShapes(ws, ui), Outcome::Cancelled);
    EXPECT_EQ(annotationState(ws), before);

    Workspace empty;
    EXPECT_EQ(copyPreviousImageShapes(empty, ui), Outcome::Cancelled);
    EXPECT_EQ(ui.errors, (std::vector<std::string>{tr(Text::NoPreviousImage, 0), tr(Text::NoImageOpened, 0)}));
}

}  // namespace
