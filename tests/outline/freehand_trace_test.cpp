/*
 * Tests FreehandTrace, which turns a press, a drag and a release into one stored polygon. The
 * fixture reuses EditingTest's workspace, FakeUi and observer: ui.classAnswers queues the class
 * the release asks for, and observer.calls records undo notifications. press and move only change
 * the trace; release reports Done or Cancelled.
 */
#include "outline/freehand_trace.hpp"

#include "editing/editing_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracewell;

namespace {

class FreehandTest : public EditingTest {
protected:
    FreehandTrace trace;
};

}  // namespace

TEST_F(FreehandTest, ATracedCircleBecomesOneSimplifiedPolygonWithItsClass)
{
    // Queued answer for the class prompt at release.
    ui.classAnswers.push_back({"leaf", 0});
    trace.press(ws, {300, 200});
    int moves = 0;
    // Angle grows by half a degree per step round a circle of radius 100 about (200, 200),
    // starting from the press at (300, 200).
    for (int step = 1; step < 720; ++step) {
        const double angle = step * M_PI / 360;
        moves += trace.move(ws, {static_cast<int32_t>(std::lround(200 + 100 * std::cos(angle))),
                                 static_cast<int32_t>(std::lround(200 + 100 * std::sin(angle)))})
                     ? 1
                     : 0;
    }
    // move returns whether a point was taken; rounding repeats some pixels, so not every call
    // counts.
    EXPECT_GT(moves, 500);
    // Dragging notifies nothing.
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_EQ(trace.release(context, {300, 201}, 1), Outcome::Done);

    ASSERT_EQ(polygons().size(), 1u);
    const tpolygon& stored = polygons()[0];
    EXPECT_EQ(stored.classe, "leaf");
    EXPECT_GT(stored.points.size(), 20u);
    // Simplified to tens of vertices, each still within 1.5 pixels of the circle.
    EXPECT_LT(stored.points.size(), 80u);  // from about 600 traced pixels
    for (const TPoint& p : stored.points)
        EXPECT_NEAR(std::hypot(p.X - 200, p.Y - 200), 100, 1.5);
    EXPECT_TRUE(ws.polygone.points.empty());
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before current", "after done"}));
    EXPECT_FALSE(trace.tracing());
}

TEST_F(FreehandTest, AClickOrAStraightStrokeMakesNoPolygonAndAsksNothing)
{
    // A vertex of a polygon under construction must survive the cancelled traces.
    ws.polygone.points = {{5, 5}};  // a vertex clicked before stays
    trace.press(ws, {50, 50});
    // Press and release at one point is a click.
    EXPECT_EQ(trace.release(context, {50, 50}, 1), Outcome::Cancelled);
    trace.press(ws, {10, 10});
    for (int x = 11; x < 40; ++x)
        trace.move(ws, {x, 10});
    // A straight stroke along y = 10 encloses nothing, so it is cancelled without a class prompt.
    EXPECT_EQ(trace.release(context, {40, 10}, 1), Outcome::Cancelled);

    EXPECT_EQ(ws.polygone.points, (std::vector<TPoint>{{5, 5}}));
    EXPECT_TRUE(polygons().empty());
    EXPECT_TRUE(ui.classRequests.empty());
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(FreehandTest, MovesWithoutAPressAndAReleaseWithoutATraceDoNothing)
{
    EXPECT_FALSE(trace.move(ws, {3, 4}));
    EXPECT_EQ(trace.release(context, {3, 4}, 1), Outcome::Cancelled);
    EXPECT_TRUE(ws.polygone.points.empty());
}
