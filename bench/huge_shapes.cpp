// Huge shapes on a 6000x4000 photo, in the window as a user drives it: Ctrl+wheel zoom steps
// with 5,000 polygons of 20 vertices and with one of 1,000,000 (from the notch to the paint of
// the zoom's final picture), and a vertex drag on the polygon of 1,000,000 vertices (a mouse move
// and the repaint it causes).
// References measured in the same run: the same zoom steps with no shape (the picture alone), and
// every shape drawn again over the visible area, as each move did before the canvas kept what a
// drag leaves in place.
// Usage: bench_huge_shapes [zoom steps] [moves]   (default 6 steps each way, 30 moves; offscreen)
#include "app/open_folder_command.hpp"
#include "desktop/canvas_overlay.hpp"
#include "desktop/canvas_widget.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "desktop/radio_group.hpp"
#include "desktop/shape_stamps.hpp"
#include "desktop/view_options.hpp"
#include "editing/canvas_actions.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/ring_polygons.hpp"
#include "support/stopwatch.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

constexpr int imageWidth = 6000;
constexpr int imageHeight = 4000;

std::vector<tpolygon> manyPolygons()
{
    std::mt19937 random(7);
    RingPolygons rings(imageWidth, imageHeight);
    std::vector<tpolygon> polygons;
    for (int i = 0; i < 5000; ++i)
        polygons.push_back(rings.make(random, i));
    return polygons;
}

// A wavy ring around the photo's centre: a million vertices a few pixels apart.
tpolygon hugePolygon()
{
    tpolygon polygon{{}, "coast"};
    constexpr int count = 1'000'000;
    polygon.points.reserve(count);
    for (int j = 0; j < count; ++j) {
        const double angle = j * 2 * M_PI / count;
        const double r = 1600 + 120 * std::sin(angle * 2000) + 40 * std::sin(angle * 37);
        polygon.points.push_back({imageWidth / 2 + static_cast<int>(std::lround(r * std::cos(angle))),
                                  imageHeight / 2 + static_cast<int>(std::lround(r * std::sin(angle)))});
    }
    return polygon;
}

// Watches the canvas's paints: how many, how long they took, and whether one showed the final
// picture of the zoom.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(CanvasWidget& canvas) : canvas_(canvas) { canvas.installEventFilter(this); }
    ~PaintWatch() override { canvas_.removeEventFilter(this); }
    bool finalPainted = false;
    int paints = 0;
    double seconds = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++paints;
        finalPainted = finalPainted || canvas_.showsFinalPicture();
        // The paint runs here, timed, in place of its usual delivery.
        seconds += secondsOf([&] { static_cast<QObject&>(canvas_).event(event); });
        return true;
    }

private:
    CanvasWidget& canvas_;
};

QWidget* viewport(MainWindow& window)
{
    return window.findChild<QScrollArea*>("ScrollBox2")->viewport();
}

struct Step {
    double seconds = 0;       // from the notch to the end of the paint showing the final picture
    double paintSeconds = 0;  // of which the canvas painted
    int paints = 0;
};

// A Ctrl+wheel notch at the viewport's centre, until the zoom's final picture is painted.
Step zoomStep(MainWindow& window, int delta)
{
    QWidget* area = viewport(window);
    const QPointF at(area->width() / 2.0, area->height() / 2.0);
    PaintWatch watch(window.canvas());
    const auto start = std::chrono::steady_clock::now();
    QWheelEvent notch(at, area->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &notch);
    while (!watch.finalPainted) {
        QApplication::processEvents(QEventLoop::AllEvents, 2);
        if (secondsSince(start) > 60) {
            std::fprintf(stderr, "the zoom's final picture was never painted\n");
            std::exit(1);
        }
    }
    return {secondsSince(start), watch.seconds, watch.paints};
}

struct Steps {
    double mean = 0;
    double longest = 0;
    double paintMean = 0;   // the canvas's paints in a step
    double paintLongest = 0;
};

// Zooms in `steps` notches, then out as many; every step timed.
Steps zoomSteps(MainWindow& window, int steps)
{
    Steps result;
    for (const int delta : {120, -120})
        for (int i = 0; i < steps; ++i) {
            const Step step = zoomStep(window, delta);
            result.mean += step.seconds / (2 * steps);
            result.longest = std::max(result.longest, step.seconds);
            result.paintMean += step.paintSeconds / (2 * steps);
            result.paintLongest = std::max(result.paintLongest, step.paintSeconds);
        }
    return result;
}

void settle(MainWindow& window)
{
    for (int i = 0; i < 3; ++i) {
        window.canvas().pictureCache().waitUntilIdle();
        QApplication::processEvents();
    }
}

void mouse(QWidget* canvas, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

// Mean seconds of a mouse move dragging a vertex and the repaint it causes.
double dragMoveSeconds(MainWindow& window, TPoint vertex, int moves)
{
    CanvasWidget& canvas = window.canvas();
    const double r = canvas.ratio();
    const QPoint start(static_cast<int>(std::lround(vertex.X * r)), static_cast<int>(std::lround(vertex.Y * r)));
    mouse(&canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    QApplication::processEvents();
    if (window.workspace().pointChanged < 0) {
        std::fprintf(stderr, "the press took no vertex\n");
        std::exit(1);
    }
    PaintWatch watch(canvas);
    double total = 0;
    for (int i = 1; i <= moves; ++i) {
        const QPoint at = start + QPoint(3 * i, 2 * i);
        total += secondsOf([&] {
            mouse(&canvas, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            QApplication::processEvents();
        });
    }
    if (watch.paints < moves) {
        std::fprintf(stderr, "a move did not repaint (%d paints for %d moves)\n", watch.paints, moves);
        std::exit(1);
    }
    mouse(&canvas, QEvent::MouseButtonRelease, start + QPoint(3 * moves, 2 * moves), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    return total / moves;
}

// Mean seconds of drawing every shape over the canvas's visible area, markers and numbers from
// stamps, nothing left out: what the canvas did on every move of a drag before it kept the
// polygons a drag leaves in place.
double fullShapesPaintSeconds(MainWindow& window, int paints)
{
    CanvasWidget& canvas = window.canvas();
    const QRect visible = canvas.visibleRegion().boundingRect();
    QImage image(visible.size(), QImage::Format_RGB32);
    OverlayView view;
    view.exposed = visible;
    view.ratio = canvas.ratio();
    view.actionMode = window.actionMode();
    view.font = canvas.font();
    view.fontColour = canvas.palette().color(QPalette::WindowText);
    view.look = window.viewOptions().look(window.workspace());
    ShapeStamps stamps;
    view.stamps = &stamps;
    double total = 0;
    for (int i = 0; i < paints; ++i) {
        image.fill(Qt::gray);
        total += secondsOf([&] {
            QPainter painter(&image);
            painter.translate(-visible.topLeft());
            paintOverlay(painter, window.workspace(), view);
        });
    }
    return total / paints;
}

void setPolygons(MainWindow& window, std::vector<tpolygon> polygons)
{
    window.workspace().imagesContent[0].polygones = std::move(polygons);
    window.refreshView();
    settle(window);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(0, std::atoi(argv[1])) : 6;  // 0: no zoom steps
    const int moves = argc > 2 ? std::max(0, std::atoi(argv[2])) : 30;  // 0: no drag

    const fs::path folder = fs::temp_directory_path() / "tracewell-bench-huge-shapes";
    fs::remove_all(folder);
    std::printf("generating a JPEG of %dx%d...\n", imageWidth, imageHeight);
    writeGeneratedJpegs(folder, 1, imageWidth, imageHeight);
    // A recovery folder of its own, so no earlier run's recovery file is offered.
    const fs::path recovery = fs::temp_directory_path() / "tracewell-bench-huge-shapes-recovery";
    fs::remove_all(recovery);
    MainWindow window(MainWindowOptions{fs::temp_directory_path(), 0, recovery, {}});
    window.resize(1600, 1000);
    window.show();
    window.runFolderOpening([&] { return loadImageFolder(window.workspace(), window.ui(), folder); });
    window.zoomTo(20);
    settle(window);
    const QSize area = viewport(window)->size();
    std::printf("window 1600x1000, canvas viewport %dx%d\n\n", area.width(), area.height());

    // Zoom: the picture alone first, then with the polygons; each from 20 % in and back.
    if (steps > 0) {
    const Steps alone = zoomSteps(window, steps);
    setPolygons(window, manyPolygons());
    const Steps shapes = zoomSteps(window, steps);
    std::printf("zoom step from 20 %%, %d in and %d out, 5,000 polygons of 20 vertices: mean %.0f ms, longest %.0f ms "
                "(goal: under 100 ms)\n  of which the canvas painted: mean %.0f ms, longest %.0f ms\n",
                steps, steps, shapes.mean * 1e3, shapes.longest * 1e3, shapes.paintMean * 1e3, shapes.paintLongest * 1e3);
    std::printf("  the picture alone: mean %.0f ms, longest %.0f ms, painting %.0f ms  -> the shapes add %.0f ms a step\n\n",
                alone.mean * 1e3, alone.longest * 1e3, alone.paintMean * 1e3, (shapes.paintMean - alone.paintMean) * 1e3);
    }

    // Drag: one polygon of a million vertices, at 20 % (the whole ring shows) and at 100 %.
    window.findChild<RadioGroup*>("RadioGroup1")->setItemIndex(EditPolygon);
    setPolygons(window, {hugePolygon()});
    const TPoint vertex = window.workspace().imagesContent[0].polygones[0].points[250'000];
    if (steps > 0) {
        window.zoomTo(20);
        settle(window);
        const Steps huge = zoomSteps(window, steps);
        std::printf("zoom step from 20 %%, %d in and %d out, one polygon of 1,000,000 vertices: mean %.0f ms, longest %.0f ms\n"
                    "  of which the canvas painted: mean %.0f ms, longest %.0f ms\n\n",
                    steps, steps, huge.mean * 1e3, huge.longest * 1e3, huge.paintMean * 1e3, huge.paintLongest * 1e3);
    }
    for (const int zoom : {20, 100}) {
        if (moves == 0)
            break;
        window.zoomTo(zoom);
        settle(window);
        if (zoom == 100) {
            // The dragged vertex in the middle of the viewport.
            auto* scroll = window.findChild<QScrollArea*>("ScrollBox2");
            scroll->ensureVisible(static_cast<int>(vertex.X), static_cast<int>(vertex.Y), area.width() / 2, area.height() / 2);
            settle(window);
        }
        const double ours = dragMoveSeconds(window, vertex, moves);
        const double full = fullShapesPaintSeconds(window, 3);
        std::printf("zoom %d %%: vertex drag on a polygon of 1,000,000 vertices: %.1f ms per move (goal: under 33 ms)\n"
                    "  every shape drawn again: %.1f ms  -> %.1f times faster\n",
                    zoom, ours * 1e3, full * 1e3, full / ours);
    }
    fs::remove_all(folder);
    fs::remove_all(recovery);
    return 0;
}
