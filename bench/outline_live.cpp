// The live path of the magnetic polygon on a 6000 x 4000 photo: the time of one pointer move
// (the path from the last anchor to the pointer), against the naive way, a map of the whole
// picture built for the move. The pointer follows an object's outline as a hand would at a zoom
// that shows the whole photo (about 10 image pixels per move, an anchor every 200 pixels).
// Usage: bench_outline_live [moves]   (default 600)
#include "outline/edge_map.hpp"
#include "outline/edge_path.hpp"
#include "outline/live_edge_path.hpp"
#include "support/outline_scene.hpp"
#include "support/stopwatch.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace tracewell;

int main(int argc, char** argv)
{
    const int moves = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    constexpr int width = 6000;
    constexpr int height = 4000;
    constexpr int enlarge = 4;
    std::printf("generating a %dx%d photo...\n", width, height);
    const OutlineScene scene = makeOutlineScene(11, width / enlarge, height / enlarge);
    cv::Mat photo;
    cv::resize(scene.picture, photo, cv::Size(width, height), 0, 0, cv::INTER_CUBIC);
    cv::Mat grain(height, width, CV_8UC3);
    cv::RNG(1).fill(grain, cv::RNG::UNIFORM, 0, 8);
    photo += grain;

    // The pointer's route: along the enlarged outline, round and round, 10 pixels a move.
    std::vector<TPoint> route;
    const std::size_t samples = scene.outline.size();
    for (int i = 0; static_cast<int>(route.size()) < moves; ++i) {
        const cv::Point2d a = scene.outline[static_cast<std::size_t>(i) % samples] * enlarge;
        const cv::Point2d b = scene.outline[static_cast<std::size_t>(i + 1) % samples] * enlarge;
        const int steps = std::max(1, static_cast<int>(cv::norm(b - a) / 10));
        for (int s = 0; s < steps; ++s) {
            const cv::Point2d p = a + (b - a) * (static_cast<double>(s) / steps);
            route.push_back({static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))});
        }
    }
    route.resize(static_cast<std::size_t>(moves));

    LiveEdgePath live;
    TPoint anchor = route.front();
    double walked = 0;
    std::vector<double> moveSeconds;
    double clickSeconds = 0;
    int clicks = 0;
    int builds = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const TPoint pointer = route[i];
        moveSeconds.push_back(secondsOf([&] { live.path(photo, anchor, pointer, defaultOutlineEpsilon); }));
        builds += live.built() ? 1 : 0;
        walked += std::hypot(pointer.X - route[i - 1].X, pointer.Y - route[i - 1].Y);
        if (walked >= 200) {  // a click: the path to the new anchor, worked finer
            clickSeconds += secondsOf([&] { edgePath(photo, anchor, pointer, defaultOutlineEpsilon); });
            ++clicks;
            anchor = pointer;
            walked = 0;
        }
    }
    std::vector<double> sorted = moveSeconds;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (const double s : moveSeconds)
        total += s;
    const double mean = total / static_cast<double>(moveSeconds.size());
    const double p95 = sorted[sorted.size() * 95 / 100];
    const double worst = sorted.back();

    std::printf("building the naive map of the whole picture for one move...\n");
    const double naive = secondsOf([&] {
        const EdgeMap whole(photo, cv::Rect(0, 0, width, height), std::max(width, height), anchor, EdgeSettings{});
        whole.pathTo(route.back());
    });

    std::printf("%zu pointer moves, %d anchors, %d maps built\n", moveSeconds.size(), clicks, builds);
    std::printf("pointer move: mean %.2f ms, 95th percentile %.2f ms, worst %.2f ms (target 30 ms: worst is %.2f of it)\n",
                mean * 1e3, p95 * 1e3, worst * 1e3, worst / 0.030);
    std::printf("click (the path to the new anchor): mean %.1f ms\n", clicks ? clickSeconds * 1e3 / clicks : 0.0);
    std::printf("naive, the whole picture's map per move: %.0f ms  -> %.0f times the mean move, %.0f times the worst\n",
                naive * 1e3, naive / mean, naive / worst);
    return 0;
}
