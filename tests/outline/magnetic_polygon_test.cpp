/*
 * Tests MagneticPolygon, which builds a polygon from clicked anchors joined along the picture's
 * edges. Each press adds an anchor and the edge path from the previous one to ws.polygone.points.
 * close, or a press near the first anchor, adds the closing path, asks for the class once and
 * stores one polygon as a single undo step. The fixture holds the square picture of known_edges
 * and one queued class answer, "tooth".
 */
#include "outline/magnetic_polygon.hpp"

#include "editing/editing_fixture.hpp"
#include "known_edges.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

using Points = std::vector<TPoint>;

class MagneticPolygonTest : public EditingTest {
protected:
    // Only one answer is queued; expectTheSquareStored checks that only one request was made.
    MagneticPolygonTest() { ui.classAnswers.push_back({"tooth", 0}); }

    // Anchors at three corners of the square 100..299.
    void threeCorners()
    {
        for (const TPoint at : {TPoint{100, 100}, TPoint{299, 100}, TPoint{299, 299}})
            ASSERT_EQ(tool.press(context, picture, at, 6), Outcome::Done);
    }

    void expectTheSquareStored()
    {
        ASSERT_EQ(polygons().size(), 1u);
        const tpolygon& stored = polygons()[0];
        EXPECT_EQ(stored.classe, "tooth");
        // Every stored vertex lies within 2 pixels of the square's border.
        for (const TPoint& p : stored.points)
            EXPECT_LE(distanceToSquareBorder(p, 100, 299), 2.0) << p.X << "," << p.Y;
        // The closing edge went round the fourth corner, not along the diagonal.
        bool fourthCorner = false;
        // The corner (100, 299) was never clicked, so finding it shows the closing edge followed
        // the sides.
        for (const TPoint& p : stored.points)
            fourthCorner = fourthCorner || (std::abs(p.X - 100) <= 2 && std::abs(p.Y - 299) <= 2);
        EXPECT_TRUE(fourthCorner);
        EXPECT_TRUE(ws.polygone.points.empty());
        EXPECT_EQ(observer.calls, (std::vector<std::string>{"before current", "after done"}));  // one undo step
        EXPECT_EQ(ui.classRequests.size(), 1u);
    }

    const cv::Mat picture = squarePicture();
    MagneticPolygon tool;
};

}  // namespace

TEST_F(MagneticPolygonTest, AnchorsAreJoinedAlongTheEdgesAndEnterClosesIntoOneStoredPolygon)
{
    threeCorners();
    // anchors gives the indices of the anchor vertices within ws.polygone.points.
    EXPECT_EQ(tool.anchors(ws).size(), 3u);
    EXPECT_EQ(ws.polygone.points.front(), (TPoint{100, 100}));
    EXPECT_EQ(ws.polygone.points.back(), (TPoint{299, 299}));
    // Adding anchors notifies no undo step.
    EXPECT_TRUE(observer.calls.empty());  // anchors are construction, not changes

    EXPECT_EQ(tool.close(context, picture), Outcome::Done);
    expectTheSquareStored();
}

TEST_F(MagneticPolygonTest, AClickNearTheFirstAnchorClosesItToo)
{
    threeCorners();
    // (104, 103) is a few pixels from the first anchor (100, 100), so this press closes instead of
    // adding an anchor.
    EXPECT_EQ(tool.press(context, picture, {104, 103}, 6), Outcome::Done);
    expectTheSquareStored();
}

TEST_F(MagneticPolygonTest, BackspaceTakesBackTheLastAnchorAndThePathToIt)
{
    ASSERT_EQ(tool.press(context, picture, {100, 100}, 6), Outcome::Done);
    ASSERT_EQ(tool.press(context, picture, {299, 100}, 6), Outcome::Done);
    const Points afterTwo = ws.polygone.points;
    ASSERT_EQ(tool.press(context, picture, {299, 299}, 6), Outcome::Done);

    // Each removal drops the last anchor together with the path leading to it.
    EXPECT_EQ(tool.removeLastAnchor(context), Outcome::Done);
    EXPECT_EQ(ws.polygone.points, afterTwo);
    EXPECT_EQ(tool.removeLastAnchor(context), Outcome::Done);
    EXPECT_EQ(ws.polygone.points, (Points{{100, 100}}));
    EXPECT_EQ(tool.removeLastAnchor(context), Outcome::Done);
    EXPECT_TRUE(ws.polygone.points.empty());
    // With nothing left, removal is Cancelled.
    EXPECT_EQ(tool.removeLastAnchor(context), Outcome::Cancelled);
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(MagneticPolygonTest, ClosingTwoAnchorsIsRefusedWithTheThreePointsMessage)
{
    ASSERT_EQ(tool.press(context, picture, {100, 100}, 6), Outcome::Done);
    ASSERT_EQ(tool.press(context, picture, {299, 100}, 6), Outcome::Done);
    const Points before = ws.polygone.points;
    EXPECT_EQ(tool.close(context, picture), Outcome::Cancelled);
    // Two anchors are refused with this message; construction and the stored list stay as they
    // were.
    EXPECT_EQ(ui.errors, (std::vector<std::string>{"Erreur ! un polygone doit avoir 3 points minimum !"}));
    EXPECT_EQ(ws.polygone.points, before);
    EXPECT_TRUE(polygons().empty());
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(MagneticPolygonTest, WithNoImageOpenTheOutlineStaysUnderConstruction)
{
    threeCorners();
    // indexImage -1 means no image is open.
    ws.indexImage = -1;
    const Points before = ws.polygone.points;
    EXPECT_EQ(tool.close(context, picture), Outcome::Cancelled);
    EXPECT_EQ(ws.polygone.points, before);
    EXPECT_EQ(tool.anchors(ws).size(), 3u);
}

TEST_F(MagneticPolygonTest, TheLivePathFollowsTheEdgesFromTheLastAnchorToThePointer)
{
    // Before any anchor the live path is empty.
    EXPECT_TRUE(tool.livePath(ws, picture, {200, 200}).empty());
    ASSERT_EQ(tool.press(context, picture, {100, 100}, 6), Outcome::Done);
    const Points live = tool.livePath(ws, picture, {299, 299});
    ASSERT_GE(live.size(), 3u);
    EXPECT_EQ(live.front(), (TPoint{100, 100}));
    EXPECT_EQ(live.back(), (TPoint{299, 299}));
    for (const TPoint& p : live)
        EXPECT_LE(distanceToSquareBorder(p, 100, 299), 2.0) << p.X << "," << p.Y;
    EXPECT_EQ(ws.polygone.points, (Points{{100, 100}}));  // the live path is only shown
}

TEST_F(MagneticPolygonTest, ADoubleClickAddsNoAnchorAndClickedVerticesCountAsAnchors)
{
    // Vertices placed in the plain polygon mode become anchors at indices 0 and 1.
    ws.polygone.points = {{100, 100}, {299, 100}};  // clicked in the plain polygon mode
    EXPECT_EQ(tool.anchors(ws), (std::vector<std::size_t>{0, 1}));
    // Pressing again on the last anchor, as a double click does, adds nothing.
    EXPECT_EQ(tool.press(context, picture, {299, 100}, 6), Outcome::Cancelled);
    EXPECT_EQ(tool.anchors(ws).size(), 2u);
    ASSERT_EQ(tool.press(context, picture, {299, 299}, 6), Outcome::Done);
    EXPECT_EQ(tool.close(context, picture), Outcome::Done);
    expectTheSquareStored();
}
