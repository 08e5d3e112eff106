/*
 * Exercises the mouse handling of CanvasActions: each test sets an action mode, feeds presses,
 * moves and releases in image coordinates, and reads back the workspace fields, the current
 * image's shapes, the class questions the fake UI received and the observer's record of changes.
 * The fixture's context ties the actions to ws, ui and observer, so every effect is checked
 * through those three. Picking modes are tested at their distance thresholds and ties. Creation
 * modes are tested on when the class is asked and what gets stored. The mode switch is tested on
 * which selections and which work in progress survive.
 */
#include "editing/canvas_actions.hpp"
#include "editing/point_creation.hpp"

#include "editing_fixture.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tracewell;

namespace {

class CanvasActionsTest : public EditingTest {
protected:
    // Builds a fresh CanvasActions on the shared context and switches it to the given mode, so
    // each test starts from the clearing that setActionMode performs.
    CanvasActions actionsIn(int32_t mode)
    {
        CanvasActions actions(context);
        actions.setActionMode(mode);
        return actions;
    }
};

}  // namespace

TEST_F(CanvasActionsTest, CreatePolygonCollectsVerticesAndTheRubberBandFollowsTheMouse)
{
    CanvasActions actions = actionsIn(CreatePolygon);
    EXPECT_FALSE(actions.move({5, 5}));  // no vertex yet: no rubber band to redraw
    actions.press({10, 10});
    actions.press({10, 10});  // a double click: no zero-length edge
    actions.press({20, 10});
    actions.press({10, 10});  // back on an earlier vertex, not the last: a vertex like any other
    // The first move shifts the rubber band's end and reports a redraw; the same position again
    // reports none.
    EXPECT_TRUE(actions.move({30, 40}));
    EXPECT_FALSE(actions.move({30, 40}));
    // Only the repeated click was dropped; the later return to (10, 10) follows (20, 10) and is
    // kept.
    EXPECT_EQ(ws.polygone.points, (std::vector<TPoint>{{10, 10}, {20, 10}, {10, 10}}));
    EXPECT_EQ(ws.up, (TPoint{30, 40}));
    EXPECT_TRUE(observer.calls.empty());  // the polygon under construction is no stored shape
}

TEST_F(CanvasActionsTest, GrabTakesAVertexStrictlyWithinSixPixels)
{
    struct Case {
        TPoint vertex;
        bool grabbed;
    };
    // (105, 103) lies sqrt(25 + 9) ≈ 5.83 from the press at (100, 100) and is grabbed; (106, 100)
    // lies exactly 6 away and is not, so the bound is strict.
    for (const Case& c : {Case{{105, 103}, true}, Case{{106, 100}, false}}) {
        // Each case replaces the only polygon, and its first vertex is the one under test; the
        // other two lie far from the press.
        polygons() = {{{c.vertex, {200, 200}, {200, 100}}, "c"}};
        CanvasActions actions = actionsIn(EditPolygon);
        actions.press({100, 100});
        // pointChanged holds the grabbed vertex's index, or -1 when nothing was grabbed.
        EXPECT_EQ(ws.pointChanged, c.grabbed ? 0 : -1) << c.vertex.X;
        // The release resets pointChanged to -1, so the next case starts with no grab.
        actions.release({100, 100});
    }
}

TEST_F(CanvasActionsTest, GrabTiesGoToTheEarlierPolygonAndTheEarlierVertex)
{
    // Three vertices sit exactly 3 pixels from (50, 50): (50, 53) and (50, 47) of polygon 0, and
    // (53, 50) of polygon 1. The first polygon wins, and within it index 1 wins over index 2.
    polygons() = {{{{0, 0}, {50, 53}, {50, 47}}, "a"}, {{{53, 50}, {0, 0}, {0, 5}}, "b"}};
    CanvasActions actions = actionsIn(EditPolygon);
    actions.press({50, 50});
    EXPECT_EQ(ws.polygoneChanged, 0);
    EXPECT_EQ(ws.pointChanged, 1);
}

TEST_F(CanvasActionsTest, AVertexDraggedFromPressToReleaseIsOneChange)
{
    polygons() = {square(10, 10, 100)};
    CanvasActions actions = actionsIn(EditPolygon);
    // (111, 109) is sqrt(2) from vertex 2, (110, 110), of the square whose corners the final check
    // lists.
    actions.press({111, 109});
    EXPECT_TRUE(actions.move({200, 150}));
    // ws.ch tracks the dragged position while the button is held.
    EXPECT_EQ(ws.ch, (TPoint{200, 150}));
    EXPECT_TRUE(actions.move({300, 200}));
    actions.release({300, 200});
    EXPECT_EQ(polygons()[0].points, (std::vector<TPoint>{{10, 10}, {110, 10}, {300, 200}, {10, 110}}));
    EXPECT_EQ(ws.pointChanged, -1);
    EXPECT_EQ(ws.polygoneChanged, -1);
    // Two moves and a release produce a single before/after pair, so the whole drag is one change
    // of the current image.
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before current", "after done"}));

    // A press that grabs nothing: the move draws nothing, the release moves nothing, no change.
    actions.press({500, 500});
    EXPECT_FALSE(actions.move({510, 510}));
    actions.release({510, 510});
    EXPECT_EQ(polygons()[0].points[2], (TPoint{300, 200}));
    // Still two calls: a release with no grabbed vertex opens no change.
    EXPECT_EQ(observer.calls.size(), 2u);
}

TEST_F(CanvasActionsTest, SelectPolygonTakesTheFirstContainingOneAndAMissKeepsIt)
{
    // (25, 25) lies in both squares, and selection follows list order, not size. Index 0 is taken
    // here; after the swap, (50, 50), inside the big square only, gives 1.
    polygons() = {square(0, 0, 100), square(20, 20, 10)};
    CanvasActions actions = actionsIn(SelectPolygon);
    actions.press({25, 25});
    EXPECT_EQ(ws.polygoneSelected, 0);
    polygons() = {square(20, 20, 10), square(0, 0, 100)};
    actions.press({50, 50});
    EXPECT_EQ(ws.polygoneSelected, 1);
    actions.press({500, 500});
    EXPECT_EQ(ws.polygoneSelected, 1);
}

TEST_F(CanvasActionsTest, SelectPointStrictlyWithinFivePixelsNearestFirst)
{
    points() = {{{10, 10}, "a", 0}, {{20, 10}, "b", 0}};
    CanvasActions actions = actionsIn(SelectPoint);
    actions.press({13, 14});  // distance 5: not picked
    EXPECT_EQ(ws.pointselected, -1);
    actions.press({13, 13});  // distance sqrt(18)
    EXPECT_EQ(ws.pointselected, 0);
    actions.press({15, 10});  // equal distances: the first
    EXPECT_EQ(ws.pointselected, 0);
    // (17, 10) is 3 from b and 7 from a.
    actions.press({17, 10});
    EXPECT_EQ(ws.pointselected, 1);
    actions.press({100, 100});
    EXPECT_EQ(ws.pointselected, 1);
}

TEST_F(CanvasActionsTest, SelectRectangleTakesTheSmallestContainingOneBordersIncluded)
{
    // Two rectangles share the corners (10, 10)-(20, 20). (15, 15) lies in all three, the smaller
    // area wins, and the tie between the equal ones goes to the earlier, index 1.
    rects() = {{{0, 0}, {100, 100}, "big"}, {{10, 10}, {20, 20}, "small"}, {{10, 10}, {20, 20}, "same"}};
    CanvasActions actions = actionsIn(SelectRectangle);
    struct Case {
        TPoint at;
        int32_t selected;
    };
    // (100, 50) and (20, 20) sit on a right or bottom border and still count as inside.
    for (const Case& c : {Case{{15, 15}, 1}, Case{{50, 50}, 0}, Case{{100, 50}, 0}, Case{{20, 20}, 1}}) {
        // Reset before each press so a miss cannot pass on the previous case's result.
        ws.rectangleselected = -1;
        actions.press(c.at);
        EXPECT_EQ(ws.rectangleselected, c.selected) << c.at.X << "," << c.at.Y;
    }
    actions.press({101, 50});
    EXPECT_EQ(ws.rectangleselected, 1);  // a miss keeps the selection
}

TEST_F(CanvasActionsTest, RectangleCornersAreNormalisedAndTheClassIsAskedWithTheRectangleShown)
{
    CanvasActions actions = actionsIn(AddRectangle);
    // One answer is queued for each of the two rectangles drawn below.
    ui.classAnswers = {{"car", 0}, {"car", 0}};
    size_t rectanglesWhileAsked = 0;
    // The hook runs while the question is open and records how many rectangles are stored at that
    // moment.
    ui.whileAskingClass = [&](const ClassRequest&) { rectanglesWhileAsked = rects().size(); };

    // The first press only stores the starting corner; nothing is added yet.
    actions.press({50, 80});
    EXPECT_EQ(ws.rectangle_.topleft, (TPoint{50, 80}));
    EXPECT_TRUE(rects().empty());
    // The second corner lies up and left of the first, so the stored rectangle swaps them into
    // (10, 20)-(50, 80).
    actions.press({10, 20});
    ASSERT_EQ(rects().size(), 1u);
    // The rectangle is already in the list while its class is being asked.
    EXPECT_EQ(rectanglesWhileAsked, 1u);
    EXPECT_EQ(rects()[0].topleft, (TPoint{10, 20}));
    EXPECT_EQ(rects()[0].bottomright, (TPoint{50, 80}));
    EXPECT_EQ(rects()[0].classe, "car");
    // (-1, -1) marks that no rectangle is under way.
    EXPECT_EQ(ws.rectangle_.topleft, (TPoint{-1, -1}));
    EXPECT_EQ(ws.classesrectangles, (std::vector<std::string>{"car"}));
    ASSERT_EQ(ui.classRequests.size(), 1u);
    EXPECT_TRUE(ui.classRequests[0].rect_dialog);
    EXPECT_EQ(ui.classRequests[0].classe_par_defaut, "");

    // Two presses on the same pixel still make a rectangle, of zero size.
    actions.press({7, 7});
    actions.press({7, 7});
    ASSERT_EQ(rects().size(), 2u);
    EXPECT_EQ(rects()[1].topleft, (TPoint{7, 7}));
    EXPECT_EQ(rects()[1].bottomright, (TPoint{7, 7}));
    // The list offered the second time includes the class registered from the first answer.
    EXPECT_EQ(ui.classRequests[1].classes, (std::vector<std::string>{"car"}));
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before current", "after done", "before current", "after done"}));
}

TEST_F(CanvasActionsTest, ANewPointShowsWhileAskedAndGetsTheNearestPolygonPreselected)
{
    // (120, 120) lies only inside the second square, so its 1-based number 2 is preselected as
    // poly, out of n_polygones 3.
    polygons() = {square(0, 0, 10), square(100, 100, 50), square(300, 0, 10)};
    ws.derniere_classe_points = "nose";
    CanvasActions actions = actionsIn(CreatePoint);
    std::vector<tpoint_> pointsWhileAsked;
    // Captures the point list while the question is open.
    ui.whileAskingClass = [&](const ClassRequest&) { pointsWhileAsked = points(); };
    // The answer's number, 2, becomes the point's polygon.
    ui.classAnswers = {{"eye", 2}};
    actions.press({120, 120});

    ASSERT_EQ(ui.classRequests.size(), 1u);
    const ClassRequest& asked = ui.classRequests[0];
    EXPECT_TRUE(asked.pointsDialog);
    EXPECT_FALSE(asked.rect_dialog);
    EXPECT_FALSE(asked.defaut);
    // The last point class is offered as the default.
    EXPECT_EQ(asked.classe_par_defaut, "nose");
    EXPECT_EQ(asked.n_polygones, 3);
    EXPECT_EQ(asked.poly, 2);
    ASSERT_EQ(pointsWhileAsked.size(), 1u);
    EXPECT_EQ(pointsWhileAsked[0].point, (TPoint{120, 120}));
    // The point is stored with an empty class before the answer and filled in after it.
    EXPECT_EQ(pointsWhileAsked[0].classe, "");

    ASSERT_EQ(points().size(), 1u);
    EXPECT_EQ(points()[0].classe, "eye");
    EXPECT_EQ(points()[0].polygone, 2);
    EXPECT_EQ(ws.derniere_classe_points, "eye");
    EXPECT_EQ(ws.classesPoints, (std::vector<std::string>{"eye"}));
}

TEST_F(CanvasActionsTest, NearestPolygonIsTheFirstContainingOtherwiseTheClosestOrNone)
{
    // With no polygons the result is 0; otherwise it is a 1-based number.
    EXPECT_EQ(nearestPolygon(ws, {5, 5}), 0);
    polygons() = {square(0, 0, 10), square(0, 0, 100), square(200, 0, 10)};
    EXPECT_EQ(nearestPolygon(ws, {50, 50}), 2);  // inside polygon 2 only
    EXPECT_EQ(nearestPolygon(ws, {5, 5}), 1);    // inside both: the first
    // (190, 5) lies in no square; the third, starting at x = 200, is the closest.
    EXPECT_EQ(nearestPolygon(ws, {190, 5}), 3);
}

TEST_F(CanvasActionsTest, ChangingTheActionClearsOtherModesSelectionsAndKeepsWorkInProgress)
{
    ws.polygone.points = {{1, 1}};
    ws.up = {5, 5};
    ws.rectangle_.topleft = {3, 3};
    ws.classe_polygones_selected = "cat";
    ws.polygoneSelected = 0;
    ws.pointselected = 0;
    ws.rectangleselected = 0;
    CanvasActions actions(context);
    // SelectPolygon keeps the polygon selection and the rubber band, but clears the point and
    // rectangle selections.
    actions.setActionMode(SelectPolygon);
    EXPECT_EQ(ws.polygoneSelected, 0);
    EXPECT_EQ(ws.pointselected, -1);
    EXPECT_EQ(ws.rectangleselected, -1);
    EXPECT_EQ(ws.up.X, 5);
    // EditPolygon clears the polygon selection and the rubber band's end. It keeps the vertices,
    // the rectangle corner and the class highlight.
    actions.setActionMode(EditPolygon);
    EXPECT_EQ(ws.polygoneSelected, -1);
    EXPECT_EQ(ws.up.X, -1);
    EXPECT_EQ(ws.polygone.points.size(), 1u);
    EXPECT_EQ(ws.rectangle_.topleft, (TPoint{3, 3}));
    EXPECT_EQ(ws.classe_polygones_selected, "cat");
}

// The outline tools draw their own path: no straight rubber band from the last vertex stays.
TEST_F(CanvasActionsTest, TheOutlineToolsHideTheRubberBand)
{
    for (const ActionMode mode : {MagneticPolygonMode, FreehandPolygonMode}) {
        ws.polygone.points = {{1, 1}};
        ws.up = {5, 5};
        CanvasActions actions(context);
        actions.setActionMode(mode);
        EXPECT_EQ(ws.up.X, -1) << mode;
        // actionMode reports the outline mode that was set.
        EXPECT_EQ(actions.actionMode(), mode);
        EXPECT_EQ(ws.polygone.points.size(), 1u) << mode;
    }
}

TEST_F(CanvasActionsTest, WithNoImageOpenOnlyPolygonVerticesAreCollected)
{
    // An indexImage of -1 means no image is open.
    ws.indexImage = -1;
    // Walks the integer values from CreatePolygon to SelectRectangle, giving each mode a press, a
    // move and a release.
    for (int32_t mode = CreatePolygon; mode <= SelectRectangle; ++mode) {
        CanvasActions actions = actionsIn(mode);
        actions.press({5, 5});
        actions.move({6, 6});
        actions.release({6, 6});
    }
    // Only the CreatePolygon pass left a vertex; the other modes stored no corner, asked nothing
    // and opened no change.
    EXPECT_EQ(ws.polygone.points, (std::vector<TPoint>{{5, 5}}));
    EXPECT_EQ(ws.rectangle_.topleft, (TPoint{-1, -1}));
    EXPECT_TRUE(ui.classRequests.empty());
    EXPECT_TRUE(observer.calls.empty());
}

// The pictures behind the images: a press, a drag or a release past the edge lands on the edge.
TEST_F(CanvasActionsTest, PositionsFromTheMouseAreClampedToTheCurrentPicture)
{
    TempDir tmp;
    ws.directory = tmp.path();
    // Image 0 is 40 x 30, so positions run 0..39 by 0..29; image 1 is 20 x 10, giving 0..19 by
    // 0..9.
    writeBytes(tmp / "img0.jpg", jpegBytes(markedPicture(40, 30, 0, 0)));
    writeBytes(tmp / "img1.jpg", jpegBytes(markedPicture(20, 10, 0, 0)));
    // The two answers go to the point and then the rectangle.
    ui.classAnswers = {{"p", 0}, {"r", 0}};

    // A CanvasActions that has no mode set collects polygon vertices.
    CanvasActions actions(context);
    actions.press({-5, 50});
    actions.press({100, -3});
    // (-5, 50) clamps to (0, 29) and (100, -3) to (39, 0).
    EXPECT_EQ(ws.polygone.points, (std::vector<TPoint>{{0, 29}, {39, 0}}));

    actions.setActionMode(CreatePoint);
    actions.press({100, 100});
    EXPECT_EQ(points()[0].point, (TPoint{39, 29}));

    actions.setActionMode(AddRectangle);
    actions.press({-10, -10});
    // (50, 12) clamps to (39, 12); with (-10, -10) clamped to (0, 0), the corners are already in
    // order.
    actions.press({50, 12});
    EXPECT_EQ(rects()[0].topleft, (TPoint{0, 0}));
    EXPECT_EQ(rects()[0].bottomright, (TPoint{39, 12}));

    // square(30, 20, 9) has vertex 2 at (39, 29), the picture's last pixel, which the press then
    // grabs.
    polygons() = {square(30, 20, 9)};
    actions.setActionMode(EditPolygon);
    actions.press({39, 29});
    // The release far outside lands at (39, 0).
    actions.release({400, -400});
    EXPECT_EQ(polygons()[0].points[2], (TPoint{39, 0}));

    // The next image is smaller: its own picture bounds the positions.
    selectImage(ws, 1);
    actions.setActionMode(CreatePolygon);
    actions.press({30, 30});
    EXPECT_EQ(ws.polygone.points, (std::vector<TPoint>{{19, 9}}));
}

TEST_F(CanvasActionsTest, ARectangleIsDrawnByDraggingFromCornerToCorner)
{
    struct Case {
        const char* gesture;
        std::vector<std::pair<TPoint, bool>> steps;  // a press (false) or a release and whether it dragged (true)
        std::size_t rectangles;
    };
    const auto press = [](TPoint at) { return std::pair{at, false}; };
    // A release flagged true ends a drag.
    const auto releaseAt = [](TPoint at) { return std::pair{at, true}; };
    const Case cases[] = {
        {"one drag", {press({10, 20}), releaseAt({50, 80})}, 1},
        {"two clicks", {press({10, 20}), press({50, 80})}, 1},
        {"the second press dragged on", {press({10, 20}), press({50, 80}), releaseAt({90, 90})}, 1},
        {"a drag then a click", {press({10, 20}), releaseAt({50, 80}), press({60, 60})}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        // Each gesture starts from an empty list, no corner under way and fresh answers.
        rects().clear();
        ws.rectangle_.topleft = {-1, -1};
        ui.classAnswers = {{"car", 0}, {"car", 0}};
        CanvasActions actions = actionsIn(AddRectangle);
        // In "the second press dragged on", the second press already completes the rectangle, and
        // the later drag release adds nothing. In "a drag then a click", the click starts a new
        // rectangle that never finishes.
        for (const auto& [at, isRelease] : c.steps) {
            if (isRelease) {
                actions.release(at, true);
            } else {
                actions.press(at);
                actions.release(at, false);  // a click's release
            }
        }
        ASSERT_EQ(rects().size(), c.rectangles);
        EXPECT_EQ(rects()[0].topleft, (TPoint{10, 20}));
        EXPECT_EQ(rects()[0].bottomright, (TPoint{50, 80}));
    }
}

TEST_F(CanvasActionsTest, WithTheSameClassAsTheLastShapeNoQuestionIsAskedAfterTheFirst)
{
    polygons() = {{{{100, 100}, {200, 100}, {200, 200}}, "tooth"}};
    // With sameClassAsLast set, only the first shape's class is asked; the second rectangle and
    // the point take the last answer.
    ws.sameClassAsLast = true;
    ui.classAnswers = {{"molar", 0}};
    CanvasActions rectangles = actionsIn(AddRectangle);
    rectangles.press({10, 10});
    rectangles.press({30, 30});  // the first shape asks
    rectangles.press({40, 40});
    rectangles.press({60, 60});
    CanvasActions points = actionsIn(CreatePoint);
    // (150, 120) lies inside the triangle, which is why the point is tied to polygon 1.
    points.press({150, 120});
    EXPECT_EQ(ui.classRequests.size(), 1u);
    ASSERT_EQ(rects().size(), 2u);
    EXPECT_EQ(rects()[1].classe, "molar");
    ASSERT_EQ(ws.pointsImages[0].points.size(), 1u);
    EXPECT_EQ(ws.pointsImages[0].points[0].classe, "molar");
    EXPECT_EQ(ws.pointsImages[0].points[0].polygone, 1);  // still tied to the polygon it lies in
    EXPECT_EQ(ws.classesPoints, (std::vector<std::string>{"molar"}));

    // Off: the question again, its answer the next last class.
    ws.sameClassAsLast = false;
    ui.classAnswers = {{"incisor", 0}};
    points.press({160, 130});
    // With the option off, exactly one more question is asked.
    EXPECT_EQ(ui.classRequests.size(), 2u);
    EXPECT_EQ(ws.lastShapeClass, "incisor");
}
