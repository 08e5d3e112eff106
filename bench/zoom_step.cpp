// Ctrl+wheel notches on a 6000x4000 photo in the window: the time from a notch until the canvas
// has painted the sharp picture of the new zoom, for steps in and out from 50 %, each after the
// window came to rest, and for a quick spin of notches 40 ms apart (timed from its last notch).
// Against the former way in the same run: the picture of the new zoom decoded on the window's
// thread before it is painted.
// Usage: bench_zoom_step [rounds]   (default 2 rounds of every step; offscreen)
#include "app/open_folder_command.hpp"
#include "desktop/canvas_widget.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "desktop/screen_image.hpp"
#include "io/drawing_ratio.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "io/picture_levels.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/stopwatch.hpp"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

using namespace tracewell;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int photoWidth = 6000;
constexpr int photoHeight = 4000;
constexpr int firstZoom = 50;
// Notches in from 50 %, then out down to 12 %: the zooms a Ctrl+wheel step gives.
constexpr int notchesIn = 5;
constexpr int notchesOut = 11;

// The end of the first paint of the canvas that draws its final picture.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* canvas, std::function<bool()> final) : final_(std::move(final)) { canvas->installEventFilter(this); }
    bool finalPainted = false;
    Clock::time_point paintedAt;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || finalPainted || !final_())
            return false;
        watched->event(event);  // the canvas paints now, so that the end of its paint is known
        finalPainted = true;
        paintedAt = Clock::now();
        return true;
    }

private:
    std::function<bool()> final_;
};

// Runs the window's events, sleeping while there are none (a busy loop here would take the
// worker's core), until `done` or `limit` passes.
void runEventsUntil(const std::function<bool()>& done, Clock::time_point limit)
{
    QTimer wake;
    wake.start(std::max<int>(1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count())));
    while (!done() && Clock::now() < limit)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Runs the window's events until a paint drew the final picture; the seconds since `start`.
double untilSettled(PaintWatch& watch, Clock::time_point start)
{
    runEventsUntil([&] { return watch.finalPainted; }, start + std::chrono::seconds(20));
    if (!watch.finalPainted) {
        std::fprintf(stderr, "the canvas did not settle within 20 s\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(watch.paintedAt - start).count();
}

void sendNotch(QWidget* viewport, int delta)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// The window's former canvas: the picture of each zoom decoded on the window's thread, at the
// smallest of the codec's scales that covers it, and shrunk to the zoom.
class FormerCanvas : public QWidget {
public:
    explicit FormerCanvas(const fs::path& file) : bytes_(readFileBytes(file)) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void zoomTo(int percent)
    {
        const ImageSize image = jpegSize(bytes_);
        const ImageSize drawn = drawnSizeAt(image, percent);
        ScreenPicture decoded = decodeJpegForScreen(bytes_, drawn);
        if (decoded.width != drawn.width || decoded.height != drawn.height)
            decoded = shrinkPicture(decoded, drawn.width, drawn.height);
        picture_ = screenImage(std::make_shared<const ScaledPicture>(std::make_shared<const ScreenPicture>(std::move(decoded))));
        const double ratio = drawingRatio(percent, image.width, image.height);
        resize(drawnLength(image.width, ratio), drawnLength(image.height, ratio));
        painted = false;
        update();
    }
    bool painted = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRectF exposed = event->rect();
        const double scale = static_cast<double>(width()) / picture_.width();
        painter.drawImage(exposed, picture_, QRectF(exposed.topLeft() / scale, exposed.size() / scale));
        painted = true;
    }

private:
    std::vector<uint8_t> bytes_;
    QImage picture_;
};

struct Steps {
    std::vector<double> seconds;
    double mean() const
    {
        double sum = 0;
        for (const double s : seconds)
            sum += s;
        return seconds.empty() ? 0 : sum / static_cast<double>(seconds.size());
    }
    double longest() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }
};

void rest(PictureCache& cache)
{
    cache.waitUntilIdle();
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cache.waitUntilIdle();
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    const fs::path folder = fs::temp_directory_path() / "tracewell-bench-zoom-step";
    fs::remove_all(folder);
    std::printf("generating 3 JPEGs of %dx%d...\n", photoWidth, photoHeight);
    const auto names = writeGeneratedJpegs(folder, 3, photoWidth, photoHeight);

    MainWindow window(MainWindowOptions{fs::temp_directory_path(), 0, fs::temp_directory_path() / "tracewell-bench-recovery", {}});
    window.show();
    window.runFolderOpening([&] { return loadImageFolder(window.workspace(), window.ui(), folder); });
    window.zoomTo(firstZoom);
    CanvasWidget& canvas = window.canvas();
    auto* scrollBox = window.findChild<QScrollArea*>("ScrollBox2");
    QWidget* viewport = scrollBox->viewport();
    std::printf("viewport %dx%d, notches at its centre\n", viewport->width(), viewport->height());
    PaintWatch watch(&canvas, [&] { return canvas.showsFinalPicture(); });

    // Each notch after the window came to rest.
    std::vector<int> zooms;
    Steps ours;
    for (int round = 0; round < rounds; ++round) {
        window.zoomTo(firstZoom);
        rest(canvas.pictureCache());
        for (int i = 0; i < notchesIn + notchesOut; ++i) {
            const int delta = i < notchesIn ? 120 : -120;
            rest(canvas.pictureCache());
            watch.finalPainted = false;
            const Clock::time_point start = Clock::now();
            sendNotch(viewport, delta);
            ours.seconds.push_back(untilSettled(watch, start));
            if (round == 0)
                zooms.push_back(canvas.zoomPercent());
        }
    }

    // A quick spin: four notches in, 40 ms apart, timed from the last one.
    Steps spin;
    for (int round = 0; round < rounds; ++round) {
        window.zoomTo(firstZoom);
        rest(canvas.pictureCache());
        Clock::time_point last;
        for (int i = 0; i < 4; ++i) {
            const Clock::time_point next = Clock::now() + std::chrono::milliseconds(40);
            watch.finalPainted = false;
            last = Clock::now();
            sendNotch(viewport, 120);
            if (i < 3)
                runEventsUntil([] { return false; }, next);
        }
        spin.seconds.push_back(untilSettled(watch, last));
    }

    // The former way, the same zooms.
    auto* formerCanvas = new FormerCanvas(folder / names[0]);
    FormerCanvas& former = *formerCanvas;
    QScrollArea formerArea;
    formerArea.setWidget(formerCanvas);  // owns it
    formerArea.resize(scrollBox->size());
    formerArea.show();
    Steps reference;
    for (int round = 0; round < rounds; ++round) {
        former.zoomTo(firstZoom);
        for (const int zoom : zooms) {
            const Clock::time_point start = Clock::now();
            former.zoomTo(zoom);
            runEventsUntil([&] { return former.painted; }, start + std::chrono::seconds(20));
            reference.seconds.push_back(secondsSince(start));
        }
    }

    std::printf("\n%-12s %12s %12s\n", "notch", "window ms", "former ms");
    int from = firstZoom;
    for (std::size_t i = 0; i < zooms.size(); ++i) {
        double mine = 0;
        double theirs = 0;
        for (int round = 0; round < rounds; ++round) {
            mine += ours.seconds[static_cast<std::size_t>(round) * zooms.size() + i];
            theirs += reference.seconds[static_cast<std::size_t>(round) * zooms.size() + i];
        }
        std::printf("%4d -> %4d %12.1f %12.1f\n", from, zooms[i], mine / rounds * 1e3, theirs / rounds * 1e3);
        from = zooms[i];
    }
    std::printf("\na notch after rest: mean %.1f ms, longest %.1f ms (goal: under 50 ms); former way: mean %.1f ms, "
                "longest %.1f ms\n",
                ours.mean() * 1e3, ours.longest() * 1e3, reference.mean() * 1e3, reference.longest() * 1e3);
    std::printf("four notches 40 ms apart: settled %.1f ms after the last (longest %.1f ms)\n", spin.mean() * 1e3,
                spin.longest() * 1e3);
    std::printf("a notch: %.1f times faster than the former way\n", reference.mean() / ours.mean());
    fs::remove_all(folder);
    return 0;
}
