#include "outline/edge_path.hpp"
#include "outline/outline_snap.hpp"

#include "known_edges.hpp"
#include "outline/edge_map.hpp"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tracewell;

namespace {

using Points = std::vector<TPoint>;

}  // namespace

TEST(EdgePath, BetweenTwoCornersOfASquareItRunsAlongTheSidesNotTheDiagonal)
{
    const cv::Mat picture = squarePicture();
    const Points path = edgePath(picture, {100, 100}, {299, 299}, 1);
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.front(), (TPoint{100, 100}));
    EXPECT_EQ(path.back(), (TPoint{299, 299}));
    for (const TPoint& p : path)
        EXPECT_LE(distanceToSquareBorder(p, 100, 299), 2.0) << p.X << "," << p.Y;
    // Simplified: two sides and at most a few pixels of rounding at the corners.
    EXPECT_LE(path.size(), 6u);
}

TEST(EdgePath, ACoarsePolygonSnapsOntoTheDiscItCircles)
{
    const cv::Mat picture = discPicture(120);
    const Points octagon = regularPolygon(8, 120);
    const Points snapped = snapOutline(picture, octagon, 1);

    // Every vertex of the octagon is still there, in order, with the circle's arc between them.
    std::size_t next = 0;
    for (const TPoint& p : snapped) {
        if (next < octagon.size() && p == octagon[next])
            ++next;
        EXPECT_NEAR(std::hypot(p.X - 200, p.Y - 200), 120, 2.5) << p.X << "," << p.Y;
    }
    EXPECT_EQ(next, octagon.size());
    // Tens of vertices along a 750-pixel circle, not one per pixel.
    EXPECT_GT(snapped.size(), 20u);
    EXPECT_LT(snapped.size(), 100u);
}

TEST(EdgePath, AFarPairIsWorkedOnAScaledDownRegionAndStillGoesRoundTheBump)
{
    // Dark above, light below, the boundary at y = 200 but for a raised block from x = 1000 to 1400.
    cv::Mat picture = lightPicture(2400, 400);
    cv::rectangle(picture, cv::Point(0, 0), cv::Point(2399, 199), cv::Scalar(50, 50, 50), cv::FILLED);
    cv::rectangle(picture, cv::Point(1000, 120), cv::Point(1399, 199), cv::Scalar(190, 200, 210), cv::FILLED);
    const Points path = edgePath(picture, {100, 200}, {2300, 200}, 1);
    const EdgeMap map(picture, pathRegion({100, 200}, {2300, 200}, EdgeSettings{}), anchorPathWorkSide, {100, 200},
                      EdgeSettings{});
    ASSERT_GT(map.step(), 1);
    // One edge of the simplified path runs along the top of the block, a map step or two off.
    const double near = map.step() + 2;
    bool overTheBlock = false;
    for (std::size_t i = 1; i < path.size(); ++i)
        overTheBlock = overTheBlock || (std::abs(path[i - 1].Y - 120) <= near && std::abs(path[i].Y - 120) <= near &&
                                        path[i - 1].X <= 1000 + near * 3 && path[i].X >= 1400 - near * 3);
    std::string shown;
    for (const TPoint& p : path)
        shown += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")";
    EXPECT_TRUE(overTheBlock) << shown;
    EXPECT_EQ(path.front(), (TPoint{100, 200}));
    EXPECT_EQ(path.back(), (TPoint{2300, 200}));
}

TEST(EdgePath, AnchorsOffThePictureAreJoinedStraight)
{
    const cv::Mat picture = lightPicture(100, 100);
    EXPECT_EQ(edgePath(picture, {-5, 10}, {50, 50}, 1), (Points{{-5, 10}, {50, 50}}));
    EXPECT_EQ(edgePath(picture, {10, 10}, {10, 100}, 1), (Points{{10, 10}, {10, 100}}));
}

TEST(EdgePath, APathThatWouldGoRoundSomethingElseIsReplacedByTheStraightEdge)
{
    // Two anchors on flat picture beside a strong ring: following the ring would be a long way round.
    cv::Mat picture = lightPicture(300, 300);
    cv::circle(picture, cv::Point(150, 150), 60, cv::Scalar(0, 0, 0), 3);
    EdgeSettings settings;
    settings.maxDetour = 1.05;
    settings.marginShare = 2;
    const Points path = edgePath(picture, {90, 150}, {210, 150}, 1, settings);  // on the ring, opposite sides
    EXPECT_EQ(path, (Points{{90, 150}, {210, 150}}));
}

TEST(EdgePath, FlatPictureGivesAPathToo)
{
    // No noise at all: the gradient has no direction anywhere but at the square's sides.
    cv::Mat picture(200, 200, CV_8UC3, cv::Scalar(200, 200, 200));
    cv::rectangle(picture, cv::Point(50, 50), cv::Point(149, 149), cv::Scalar(30, 30, 30), cv::FILLED);
    const Points path = edgePath(picture, {50, 50}, {149, 149}, 1);
    ASSERT_GE(path.size(), 3u);
    for (const TPoint& p : path)
        EXPECT_LE(distanceToSquareBorder(p, 50, 149), 2.0) << p.X << "," << p.Y;
}

TEST(EdgePath, PolygonsTooSmallToSnapComeBackAsTheyAre)
{
    const cv::Mat picture = lightPicture(50, 50);
    EXPECT_EQ(snapOutline(picture, {{1, 1}, {20, 20}}, 1), (Points{{1, 1}, {20, 20}}));
    EXPECT_EQ(snapOutline(picture, {}, 1), Points{});
}
