// How close snapped outlines come to the outlines people draw, on generated pictures of textured
// objects (bench/outline_scene): each person's polygon is thinned to every third vertex, then
// snapped to the edges; both are compared with the person's polygon (intersection over union).
// The reference is the thinned polygon itself. Options override the edge settings, to compare them:
// Usage: bench_outline_quality [scenes] [--zero-crossing G] [--canny LOW HIGH] [--weights E D M]
//                              [--limit G] [--margin SHARE] [--detour RATIO] [--epsilon PIXELS]
#include "outline/edge_path.hpp"
#include "outline_scene.hpp"
#include "support/stopwatch.hpp"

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
        seconds += secondsOf([&] { snapped = snapOutline(scene.picture, thinned, epsilon, settings); });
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
    return 0;
}
