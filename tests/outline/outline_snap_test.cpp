// Snapping keeps finished work: polygons drawn along the edges, large and small, come back within
// 0.98 IoU of themselves (most of them unchanged), while coarse ones still move onto the edges.
#include "outline/outline_snap.hpp"

#include "known_edges.hpp"
#include "support/outline_scene.hpp"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tracewell;

namespace {

struct Drawn {
    std::string name;
    cv::Mat picture;
    std::vector<TPoint> finished;  // drawn along the edges, as a labeller ends a polygon
    std::vector<TPoint> coarse;    // a quick first pass
    std::vector<TPoint> truth;     // the object's outline
};

std::vector<TPoint> rounded(const std::vector<cv::Point2d>& outline)
{
    std::vector<TPoint> points;
    for (const cv::Point2d& p : outline)
        points.push_back({static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))});
    return points;
}

// Known shapes on a plain ground, then textured objects among clutter at two sizes (the small
// ones a dozen to thirty pixels across, where a stray path costs most).
std::vector<Drawn> drawnFixtures()
{
    std::vector<Drawn> drawn{
        {"disc", discPicture(120), regularPolygon(72, 120), regularPolygon(8, 120), regularPolygon(720, 120)},
        {"small disc", discPicture(14), regularPolygon(12, 14), regularPolygon(5, 14), regularPolygon(180, 14)},
        {"square", squarePicture(), {{100, 100}, {299, 100}, {299, 299}, {100, 299}}, {}, {}},
        {"small square", squarePicture(190, 205), {{190, 190}, {205, 190}, {205, 205}, {190, 205}}, {}, {}},
    };
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (const auto& [size, suffix] : {std::pair{cv::Size(480, 360), ""}, std::pair{cv::Size(120, 90), " small"}}) {
            OutlineScene scene = makeOutlineScene(seed, size.width, size.height);
            drawn.push_back({"scene " + std::to_string(seed) + suffix, scene.picture, scene.drawn,
                             everyThirdVertex(scene.drawn), rounded(scene.outline)});
        }
    }
    return drawn;
}

}  // namespace

TEST(OutlineSnap, FinishedPolygonsComeBackWithinTwoHundredthsOfThemselves)
{
    int unchanged = 0;
    int polygons = 0;
    for (const Drawn& d : drawnFixtures()) {
        const std::vector<TPoint> snapped = snapOutline(d.picture, d.finished, 1);
        const double iou = polygonIoU(snapped, d.finished, d.picture.cols, d.picture.rows);
        EXPECT_GE(iou, 0.98) << d.name << ": " << d.finished.size() << " -> " << snapped.size() << " vertices";
        if (!d.name.starts_with("scene")) {
            EXPECT_EQ(snapped, d.finished) << d.name;
        }
        unchanged += snapped == d.finished ? 1 : 0;
        ++polygons;
    }
    // The plain shapes and most scenes keep every vertex; in some a long edge of a curve moves a
    // pixel or two onto the outline.
    EXPECT_GE(unchanged, polygons / 2) << unchanged << " of " << polygons << " unchanged";
}

TEST(OutlineSnap, CoarsePolygonsStillMoveOntoTheEdges)
{
    double before = 0;
    double after = 0;
    int coarse = 0;
    // Small polygons are left a pixel of tolerance: their quick passes stay as they are.
    for (const Drawn& d : drawnFixtures()) {
        if (d.coarse.empty() || d.name.find("small") != std::string::npos)
            continue;
        const std::vector<TPoint> snapped = snapOutline(d.picture, d.coarse, 1);
        before += polygonIoU(d.coarse, d.truth, d.picture.cols, d.picture.rows);
        after += polygonIoU(snapped, d.truth, d.picture.cols, d.picture.rows);
        ++coarse;
    }
    EXPECT_GT(after / coarse, before / coarse + 0.01) << "mean IoU with the outline: " << before / coarse << " -> "
                                                     << after / coarse;
    // The disc's octagon follows the circle.
    const std::vector<TPoint> octagon = snapOutline(discPicture(120), regularPolygon(8, 120), 1);
    EXPECT_GT(octagon.size(), 20u);
    for (const TPoint& p : octagon)
        EXPECT_NEAR(std::hypot(p.X - 200, p.Y - 200), 120, 2.5) << p.X << "," << p.Y;
}

// An edge path that leaves the drawn edge for another, stronger edge further than the tolerance
// (a neighbour's outline) is not taken.
TEST(OutlineSnap, AStrongerEdgeBeyondTheToleranceIsNotTaken)
{
    // A faint square edge at x = 150, a strong line at x = 160 beside it.
    cv::Mat picture = lightPicture(300, 300);
    cv::rectangle(picture, cv::Point(150, 50), cv::Point(299, 249), cv::Scalar(170, 180, 190), cv::FILLED);
    cv::line(picture, cv::Point(160, 40), cv::Point(160, 260), cv::Scalar(0, 0, 0), 2);
    const std::vector<TPoint> drawn{{150, 50}, {150, 249}, {100, 249}, {100, 50}};
    SnapSettings snap;
    snap.toleranceShare = 0.02;  // 3 pixels for this polygon
    EXPECT_EQ(snapOutline(picture, drawn, 1, {}, snap), drawn);
}

// A polygon stored far outside its picture (imported from another tool) is joined straight where
// there is no picture to follow, and its size takes no part in the work's rectangle.
TEST(OutlineSnap, VerticesFarOutsideThePictureAreLeftAsTheyAre)
{
    const std::vector<TPoint> far{{-2000000000, 5}, {200, 80}, {2000000000, 2000000000}};
    EXPECT_EQ(snapOutline(discPicture(120), far, 1), far);
}
