// Page Down held over a folder of 6000x4000 photos (keys arriving 30 times a second, as a key's
// repeat sends them): the longest time the canvas went without a repaint while the key was held,
// how many images were seen, and how long the images kept switching after the release. Against
// the window's former way, each key's picture taken on the window's thread (PictureCache::picture)
// before the next key is read, in the same run.
// Usage: bench_held_page_down [photos] [seconds held]   (default 50 photos, 1.5 s; offscreen)
#include "app/open_folder_command.hpp"
#include "desktop/canvas_widget.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "desktop/screen_image.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/stopwatch.hpp"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <vector>

using namespace tracewell;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto keyInterval = std::chrono::milliseconds(33);

// A key press as the window system queues it: posted from another thread, handled in turn.
class KeyEvent : public QEvent {
public:
    KeyEvent() : QEvent(QEvent::User) {}
};

class KeyReceiver : public QObject {
public:
    explicit KeyReceiver(std::function<void()> press) : press_(std::move(press)) {}
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        press_();
        return true;
    }

private:
    std::function<void()> press_;
};

// Each paint of the canvas: when, of which image, and whether a picture of it was drawn.
struct Paint {
    Clock::time_point at;
    int image;
    bool picture;  // a picture of the image, reduced or final
    bool final;    // its picture for the zoom
};

class PaintLog : public QObject {
public:
    PaintLog(QWidget* canvas, std::function<Paint()> now) : now_(std::move(now)) { canvas->installEventFilter(this); }
    std::vector<Paint> paints;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back(now_());
        return false;
    }

private:
    std::function<Paint()> now_;
};

struct Held {
    double longestGap = 0;    // seconds without a repaint while the key was held
    std::size_t seen = 0;     // images whose picture (reduced or final) was drawn while held
    std::size_t seenFinal = 0;  // images whose final picture was drawn while held
    std::size_t reached = 0;  // the image reached when the key was released
    double switchingAfter = 0;  // seconds the image kept changing after the release
    double pictureAfter = -1;   // seconds from the release to a picture of the last image, reduced or final
    double finalAfter = -1;     // and to its final picture
};

// Holds the key: `keys` posts `interval` apart, while this thread runs the window's events; then
// waits for the queue to drain.
Held hold(QWidget& canvas, KeyReceiver& receiver, int keys, const std::function<Paint()>& now)
{
    PaintLog log(&canvas, now);
    std::atomic<bool> released = false;
    Clock::time_point releasedAt;
    const Clock::time_point start = Clock::now();
    std::thread key([&] {
        for (int i = 0; i < keys; ++i) {
            std::this_thread::sleep_until(start + i * keyInterval);
            QCoreApplication::postEvent(&receiver, new KeyEvent);
        }
        std::this_thread::sleep_until(start + keys * keyInterval);
        releasedAt = Clock::now();
        released = true;
    });
    while (!released)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    key.join();
    Held held;
    held.reached = static_cast<std::size_t>(now().image);
    // What the queue still holds runs now; the last change of image after the release is timed.
    const Clock::time_point drainUntil = Clock::now() + std::chrono::seconds(30);
    int lastImage = now().image;
    Clock::time_point lastChange = releasedAt;
    while (Clock::now() < drainUntil) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (now().image != lastImage) {
            lastImage = now().image;
            lastChange = Clock::now();
        }
        if (Clock::now() - lastChange > std::chrono::seconds(2) && log.paints.back().final)
            break;
    }
    for (const Paint& paint : log.paints) {
        const double after = std::chrono::duration<double>(paint.at - releasedAt).count();
        if (paint.image != lastImage || after < 0)
            continue;
        if (paint.picture && held.pictureAfter < 0)
            held.pictureAfter = after;
        if (paint.final && held.finalAfter < 0)
            held.finalAfter = after;
    }
    held.switchingAfter = std::chrono::duration<double>(lastChange - releasedAt).count();
    Clock::time_point previous = start;
    std::set<int> seen;
    std::set<int> seenFinal;
    for (const Paint& paint : log.paints) {
        if (paint.at > releasedAt)
            break;
        held.longestGap = std::max(held.longestGap, std::chrono::duration<double>(paint.at - previous).count());
        previous = paint.at;
        if (paint.picture)
            seen.insert(paint.image);
        if (paint.final)
            seenFinal.insert(paint.image);
    }
    held.longestGap = std::max(held.longestGap, std::chrono::duration<double>(releasedAt - previous).count());
    held.seen = seen.size();
    held.seenFinal = seenFinal.size();
    return held;
}

// The window's former canvas: the picture of each key taken before the next key is read.
class FormerCanvas : public QWidget {
public:
    FormerCanvas(const fs::path& folder, const std::vector<std::string>& names) : count_(static_cast<int>(names.size()))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(1093, 715);
        cache_.setFolder(folder, names);
        showImage(0);
    }
    void next()
    {
        if (index_ + 1 < count_)
            showImage(index_ + 1);
    }
    int index() const { return index_; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), picture_, event->rect());
    }

private:
    void showImage(int index)
    {
        index_ = index;
        picture_ = screenImage(cache_.picture(index, 50).picture);
        update();
    }
    PictureCache cache_;
    int count_;
    int index_ = 0;
    QImage picture_;
};

void print(const char* who, const Held& held, int keys)
{
    std::printf("%s\n  longest without a repaint %.0f ms; images seen %zu (%zu in full); image %zu reached by %d keys;\n"
                "  switching %.0f ms after the release; the last image's picture %.0f ms after it, in full %.0f ms\n",
                who, held.longestGap * 1000, held.seen, held.seenFinal, held.reached + 1, keys, held.switchingAfter * 1000,
                held.pictureAfter * 1000, held.finalAfter * 1000);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int photos = argc > 1 ? std::max(2, std::atoi(argv[1])) : 50;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 1.5;
    const int keys = std::min(photos - 1, static_cast<int>(seconds * 1000 / keyInterval.count()));
    const fs::path folder = fs::temp_directory_path() / "tracewell-bench-held-page-down";
    fs::remove_all(folder);
    std::printf("generating %d JPEGs of 6000x4000...\n", photos);
    const auto names = writeGeneratedJpegs(folder, photos, 6000, 4000);
    std::printf("%d keys, %lld ms apart, zoom 50 %%\n", keys, static_cast<long long>(keyInterval.count()));

    MainWindow window(MainWindowOptions{fs::temp_directory_path(), 0, fs::temp_directory_path() / "tracewell-bench-recovery", {}});
    window.show();
    window.runFolderOpening([&] { return loadImageFolder(window.workspace(), window.ui(), folder); });
    window.zoomTo(50);
    window.canvas().pictureCache().waitUntilIdle();
    QApplication::processEvents();
    KeyReceiver windowKeys([&] { QTest::keyClick(&window, Qt::Key_PageDown); });
    const Held ours = hold(window.canvas(), windowKeys, keys, [&] {
        return Paint{Clock::now(), window.workspace().indexImage, window.canvas().showsPicture(),
                     window.canvas().showsFinalPicture()};
    });

    FormerCanvas former(folder, names);
    former.show();
    QApplication::processEvents();
    KeyReceiver formerKeys([&] { former.next(); });
    const Held reference = hold(former, formerKeys, keys, [&] { return Paint{Clock::now(), former.index(), true, true}; });

    print("window, pictures decoded behind:", ours, keys);
    print("each picture taken at its key (the window's former way):", reference, keys);
    std::printf("longest time without a repaint: %.1f times shorter (goal: under 100 ms)\n",
                reference.longestGap / ours.longestGap);
    fs::remove_all(folder);
    return 0;
}
