// How close snapped outlines come to the outlines people draw, on generated pictures of textured
// objects (tests/support/outline_scene): each person's polygon is thinned to every third vertex,
// then snapped to the edges; both are compared with the person's polygon (intersection over union).
// The reference is the thinned polygon itself. Then the person's finished polygons are snapped as
// they are, at two sizes, and compared with themselves: snapping must not spoil finished work; the
// reference there is the rule that replaced every edge by its path.
// Options override the edge settings, to compare them:
// Usage: bench_outline_quality [scenes] [--zero-crossing G] [--canny LOW HIGH] [--weights E D M]
//                              [--limit G] [--margin SHARE] [--detour RATIO] [--epsilon PIXELS]
//                              [--tolerance SHARE MIN] [--edge-share SHARE] [--shift PIXELS]
//                              [--stronger FACTOR]
#include "outline/edge_path.hpp"
#include "outline/outline_snap.hpp"
#include "support/outline_scene.hpp"
#include "support/stopwatch.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tracewell;

namespace {

std::vector<TPoint> rounded(const std::vector<cv::Point2d>& outline)
{
    std::vector<TPoint> points;
    for (const cv::Point2d& p : outline)
        points.push_back({static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))});
    return points;
}

}  // namespace

int main(int argc, char** argv)
{
    int scenes = 120;
    EdgeSettings settings;
    SnapSettings snap;
    double epsilon = defaultOutlineEpsilon;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto number = [&] { return i + 1 < argc ? std::atof(argv[++i]) : 0.0; };
        if (option == "--zero-crossing") {
            settings.canny = false;
            settings.zeroCrossingMinGradient = static_cast<float>(number());
        } else if (option == "--canny") {
            settings.cannyLow = number();
            settings.cannyHigh = number();
        } else if (option == "--weights") {
            settings.weightNonEdge = static_cast<float>(number());
            settings.weightDirection = static_cast<float>(number());
            settings.weightMagnitude = static_cast<float>(number());
        } else if (option == "--limit") {
            settings.gradientLimit = static_cast<float>(number());
        } else if (option == "--margin") {
            settings.marginShare = number();
        } else if (option == "--detour") {
            settings.maxDetour = number();
        } else if (option == "--epsilon") {
            epsilon = number();
        } else if (option == "--tolerance") {
            snap.toleranceShare = number();
            snap.minTolerance = number();
        } else if (option == "--edge-share") {
            snap.edgeShare = number();
        } else if (option == "--shift") {
            snap.minShift = number();
        } else if (option == "--stronger") {
            snap.strongerBy = number();
        } else {
            scenes = std::max(1, std::atoi(option.c_str()));
        }
    }

    constexpr int width = 480;
    constexpr int height = 360;
    double thinnedIoU = 0, snappedIoU = 0, thinnedTruth = 0, snappedTruth = 0, seconds = 0;
    int better = 0;
    std::size_t drawnVertices = 0, snappedVertices = 0;
    for (int seed = 1; seed <= scenes; ++seed) {
        const OutlineScene scene = makeOutlineScene(static_cast<uint32_t>(seed), width, height);
        const std::vector<TPoint> thinned = everyThirdVertex(scene.drawn);
        std::vector<TPoint> snapped;
        seconds += secondsOf([&] { snapped = snapOutline(scene.picture, thinned, epsilon, settings, snap); });
        const double before = polygonIoU(thinned, scene.drawn, width, height);
        const double after = polygonIoU(snapped, scene.drawn, width, height);
        const std::vector<TPoint> truth = rounded(scene.outline);
        thinnedIoU += before;
        snappedIoU += after;
        thinnedTruth += polygonIoU(thinned, truth, width, height);
        snappedTruth += polygonIoU(snapped, truth, width, height);
        better += after > before ? 1 : 0;
        drawnVertices += scene.drawn.size();
        snappedVertices += snapped.size();
    }
    std::printf("%d scenes of %dx%d, every third vertex of the drawn polygon, then snapped\n", scenes, width, height);
    std::printf("IoU with the drawn polygon: thinned %.4f, snapped %.4f (%+.4f); closer on %d of %d (%.0f %%)\n",
                thinnedIoU / scenes, snappedIoU / scenes, (snappedIoU - thinnedIoU) / scenes, better, scenes,
                100.0 * better / scenes);
    std::printf("IoU with the true outline:  thinned %.4f, snapped %.4f\n", thinnedTruth / scenes,
                snappedTruth / scenes);
    std::printf("vertices: drawn %.1f, snapped %.1f per polygon; %.1f ms per polygon\n",
                static_cast<double>(drawnVertices) / scenes, static_cast<double>(snappedVertices) / scenes,
                seconds * 1e3 / scenes);

    // Finished polygons, as drawn, large and small: how much of each survives the snap.
    SnapSettings everyEdge;  // the reference: each edge replaced by its path whatever it looks like
    everyEdge.toleranceShare = 10;
    everyEdge.edgeShare = 10;
    everyEdge.minShift = 0;
    everyEdge.strongerBy = 0;
    for (const auto& [size, label] : {std::pair{cv::Size(width, height), "large"}, std::pair{cv::Size(120, 90), "small"}}) {
        struct Tally {
            double iouSum = 0, iouMin = 1;
            int unchanged = 0, under = 0;
            std::size_t vertices = 0;
        } rule, reference;
        std::size_t drawnCount = 0;
        const auto count = [&](Tally& t, const std::vector<TPoint>& drawn, const std::vector<TPoint>& snapped) {
            const double iou = polygonIoU(snapped, drawn, size.width, size.height);
            t.iouSum += iou;
            t.iouMin = std::min(t.iouMin, iou);
            t.unchanged += snapped == drawn ? 1 : 0;
            t.under += iou < 0.98 ? 1 : 0;
            t.vertices += snapped.size();
        };
        for (int seed = 1; seed <= scenes; ++seed) {
            const OutlineScene scene = makeOutlineScene(static_cast<uint32_t>(seed), size.width, size.height);
            drawnCount += scene.drawn.size();
            count(rule, scene.drawn, snapOutline(scene.picture, scene.drawn, epsilon, settings, snap));
            count(reference, scene.drawn, snapOutline(scene.picture, scene.drawn, epsilon, settings, everyEdge));
        }
        std::printf("finished %s polygons (%dx%d), snapped as drawn (%.1f vertices each):\n", label, size.width,
                    size.height, static_cast<double>(drawnCount) / scenes);
        for (const auto& [name, t] : {std::pair{"  this rule ", &rule}, std::pair{"  every edge", &reference}})
            std::printf("%s: IoU with itself mean %.4f, lowest %.4f; under 0.98: %d; unchanged: %d of %d; "
                        "%.1f vertices\n",
                        name, t->iouSum / scenes, t->iouMin, t->under, t->unchanged, scenes,
                        static_cast<double>(t->vertices) / scenes);
    }
    return 0;
}
