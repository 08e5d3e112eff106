// The shapes panel following a change on an image of 5,000 shapes (the list read again, the
// folder's classes counted, the panel drawn), against the naive panel that makes one list item
// per shape at each change. Goal: under 16 ms, one frame.
// Usage: bench_shapes_panel [shape-count]   (default 5,000; runs on the offscreen platform)
#include "desktop/main_window.hpp"
#include "desktop/shapes_panel.hpp"
#include "desktop/view_options.hpp"
#include "model/workspace.hpp"
#include "support/stopwatch.hpp"

#include <QApplication>
#include <QListView>
#include <QListWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tracewell;

namespace {

constexpr int rounds = 20;

// One image of `count` shapes in 32 classes: polygons, keypoints and rectangles.
void fill(Workspace& ws, int count)
{
    ws.images = {"photo.jpg"};
    ws.imagesContent.assign(1, {});
    ws.pointsImages.assign(1, {});
    ws.rectangles.assign(1, {});
    ws.indexImage = 0;
    for (int i = 0; i < count; ++i) {
        const std::string classe = "class_" + std::to_string(i % 32);
        const int x = (i * 37) % 5000;
        const int y = (i * 91) % 3000;
        if (i % 3 == 0)
            ws.imagesContent[0].polygones.push_back({{{x, y}, {x + 20, y}, {x + 20, y + 20}}, classe});
        else if (i % 3 == 1)
            ws.pointsImages[0].points.push_back({{x, y}, classe, 0});
        else
            ws.rectangles[0].rectangles.push_back({{x, y}, {x + 30, y + 30}, classe});
    }
    updateClasses(ws);
}

double panelMilliseconds(int count)
{
    Workspace ws;
    fill(ws, count);
    ViewOptions options({}, false);
    ShapesPanel panel(ws, options);
    panel.resize(260, 800);
    panel.show();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        ws.imagesContent[0].polygones[0].classe = "class_" + std::to_string(round % 32);
        panel.refresh(2);
        panel.repaint();
    }
    if (panel.shapeList().model()->rowCount() != count)
        std::exit(1);
    return secondsSince(start) * 1000 / rounds;
}

double naiveMilliseconds(int count)
{
    Workspace ws;
    fill(ws, count);
    QListWidget list;
    list.resize(260, 800);
    list.show();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        list.clear();
        for (const tpolygon& polygon : ws.imagesContent[0].polygones)
            list.addItem(QString::fromStdString(polygon.classe));
        for (const tpoint_& point : ws.pointsImages[0].points)
            list.addItem(QString::fromStdString(point.classe));
        for (const trectangle& rectangle : ws.rectangles[0].rectangles)
            list.addItem(QString::fromStdString(rectangle.classe));
        list.repaint();
    }
    return secondsSince(start) * 1000 / rounds;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
    const double naive = naiveMilliseconds(count);
    const double panel = panelMilliseconds(count);
    std::printf("shapes panel refresh, %d shapes: %.2f ms (goal < 16 ms); one item per shape: %.2f ms; ratio %.1fx\n",
                count, panel, naive, naive / panel);
    return 0;
}
