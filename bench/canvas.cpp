// The canvas against the naive way of drawing it, at 100 % and 25 %: one repaint caused by a
// mouse move (naive: the whole picture rescaled and every shape drawn again), and the switch to
// the next image, prepared ahead (naive: decoding it in full).
// Usage: bench_canvas [moves]   (default 30 mouse moves per measure; no display needed)
#include "app/open_folder_command.hpp"
#include "desktop/canvas_overlay.hpp"
#include "desktop/canvas_widget.hpp"
#include "editing/canvas_actions.hpp"
#include "io/drawing_ratio.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/ring_polygons.hpp"
#include "support/silent_ui.hpp"
#include "support/stopwatch.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

constexpr int imageWidth = 6000;
constexpr int imageHeight = 4000;

// 500 polygons of 20 vertices and 1,000 keypoints spread over every image, and a polygon under
// construction whose rubber band follows the mouse.
void addShapes(Workspace& ws)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> across(200, imageWidth - 200);
    std::uniform_int_distribution<int> down(200, imageHeight - 200);
    RingPolygons rings(imageWidth, imageHeight);
    for (std::size_t image = 0; image < ws.images.size(); ++image) {
        auto& polygons = ws.imagesContent[image].polygones;
        for (int i = 0; i < 500; ++i)
            polygons.push_back(rings.make(random, i));
        auto& points = ws.pointsImages[image].points;
        for (int i = 0; i < 1000; ++i)
            points.push_back({{across(random), down(random)}, "nose", 1 + i % 500});
    }
    ws.polygone.points = {{100, 100}, {900, 150}, {800, 700}};
}

// The first canvas of the window, kept here as the reference: the picture decoded in full once,
// rescaled whole and every shape drawn on every paint.
class NaiveCanvas : public QWidget {
public:
    NaiveCanvas(Workspace& ws, int zoomPercent) : ws_(ws), zoomPercent_(zoomPercent)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void pictureChanged()
    {
        const auto file = ws_.directory / ws_.images[static_cast<std::size_t>(ws_.indexImage)];
        decoded_ = decodeJpeg(readFileBytes(file));
        picture_ = QImage(decoded_.rgb.data(), decoded_.width, decoded_.height, decoded_.width * 3, QImage::Format_RGB888);
        const double r = drawingRatio(zoomPercent_, decoded_.width, decoded_.height);
        resize(drawnLength(decoded_.width, r), drawnLength(decoded_.height, r));
    }
    std::function<void(TPoint)> moved;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QPixmap scaled = QPixmap::fromImage(picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.drawPixmap(event->rect(), scaled, event->rect());
        OverlayView view;
        view.ratio = drawingRatio(zoomPercent_, decoded_.width, decoded_.height);
        view.font = font();
        view.fontColour = palette().color(QPalette::WindowText);
        paintOverlay(painter, ws_, view);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const double r = drawingRatio(zoomPercent_, decoded_.width, decoded_.height);
        moved({roundHalfEven(event->position().x() / r), roundHalfEven(event->position().y() / r)});
    }

private:
    Workspace& ws_;
    int zoomPercent_;
    Picture decoded_;
    QImage picture_;
};

// Counts paints, so a measure that painted nothing is caught.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Mean seconds of one mouse move over `widget` and the repaint it causes.
double moveRepaintSeconds(QWidget* widget, int moves)
{
    PaintCounter counter;
    widget->installEventFilter(&counter);
    QApplication::processEvents();
    const int before = counter.paints;
    double total = 0;
    for (int i = 0; i < moves; ++i) {
        const QPointF at(300 + 20 * i, 200 + 10 * i);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        total += secondsOf([&] {
            QApplication::sendEvent(widget, &move);
            QApplication::processEvents();
        });
    }
    widget->removeEventFilter(&counter);
    if (counter.paints - before < moves) {
        std::fprintf(stderr, "a mouse move did not repaint (%d paints for %d moves)\n", counter.paints - before, moves);
        std::exit(1);
    }
    return total / moves;
}

QScrollArea* showInScrollArea(QWidget* canvas)
{
    auto* area = new QScrollArea;
    area->setWidget(canvas);
    area->resize(1280, 800);
    area->show();
    return area;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    const fs::path folder = fs::temp_directory_path() / "tracewell-bench-canvas";
    fs::remove_all(folder);
    std::printf("generating 4 JPEGs of %dx%d...\n", imageWidth, imageHeight);
    writeGeneratedJpegs(folder, 4, imageWidth, imageHeight);
    Workspace ws;
    SilentUi ui;
    if (loadImageFolder(ws, ui, folder) != Outcome::Done)
        return 1;
    addShapes(ws);
    const CanvasActions actions({ws, ui, nullptr});
    std::printf("500 polygons of 20 vertices and 1000 keypoints per image, window 1280x800, %d moves per measure\n\n",
                moves);

    for (const int zoom : {100, 25}) {
        ws.indexImage = 0;
        auto* canvas = new CanvasWidget(ws, actions);
        canvas->setZoomPercent(zoom);
        canvas->pictureChanged();
        QObject::connect(canvas, &CanvasWidget::moved, [&](TPoint p) {
            ws.up = p;
            canvas->update();
        });
        QScrollArea* area = showInScrollArea(canvas);
        const double ours = moveRepaintSeconds(canvas, moves);

        auto* naiveCanvas = new NaiveCanvas(ws, zoom);
        naiveCanvas->pictureChanged();
        naiveCanvas->moved = [&](TPoint p) {
            ws.up = p;
            naiveCanvas->update();
        };
        QScrollArea* naiveArea = showInScrollArea(naiveCanvas);
        const double naive = moveRepaintSeconds(naiveCanvas, moves);
        delete naiveArea;

        std::printf("zoom %d %%: repaint after a mouse move %.2f ms, naive %.1f ms  -> %.0f times faster\n", zoom,
                    ours * 1e3, naive * 1e3, naive / ours);

        // Switches forward through the folder, each with its picture prepared while the user looked
        // at the one before; against decoding the image in full.
        double switching = 0;
        double decoding = 0;
        const int switches = static_cast<int>(ws.images.size()) - 1;
        for (int k = 1; k <= switches; ++k) {
            canvas->pictureCache().waitUntilIdle();
            switching += secondsOf([&] {
                ws.indexImage = k;
                canvas->pictureChanged();
                QApplication::processEvents();
            });
            decoding += secondsOf([&] { decodeJpeg(readFileBytes(folder / ws.images[static_cast<std::size_t>(k)])); });
        }
        std::printf("zoom %d %%: switch to the next image %.2f ms, full decode %.1f ms  -> %.0f times faster\n\n",
                    zoom, switching / switches * 1e3, decoding / switches * 1e3, decoding / switching);
        delete area;
    }
    fs::remove_all(folder);
    return 0;
}
