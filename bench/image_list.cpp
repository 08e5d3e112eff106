// Opening a folder of 10,000 images in the window, until its image list is drawn, against the
// naive list of one label widget per image in a scroll box.
// Usage: bench_image_list [image-count]   (default 10,000 small JPEGs; runs on the offscreen platform)
#include "desktop/image_list.hpp"
#include "desktop/main_window.hpp"
#include "app/open_folder_command.hpp"
#include "desktop/qt_ui.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/silent_ui.hpp"
#include "support/stopwatch.hpp"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Times opening the folder in a real main window until its image list is painted. The clock starts
// only after the window is shown and its queued events are handled, so building and showing the
// window are not counted.
double windowSeconds(const fs::path& folder)
{
    MainWindow window(MainWindowOptions{fs::temp_directory_path(), 0, fs::temp_directory_path() / "tracewell-bench-recovery", {}});
    window.resize(1334, 803);
    window.show();
    // Flushes the first show and layout before the clock starts.
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    window.runCommand(ChangeScope::AllImages, [&] {
        return loadImageFolder(window.workspace(), window.ui(), folder);
    });
    // The synchronous repaint and the event flush after it make the time include drawing the list,
    // not only loading the folder.
    window.imageList().viewport()->repaint();
    QApplication::processEvents();
    const double seconds = secondsSince(start);
    // If the list's row count differs from the number of loaded images, the list was not filled,
    // and the process exits with status 1 instead of printing a time.
    if (window.imageList().model()->rowCount() != static_cast<int>(window.workspace().images.size()))
        std::exit(1);
    return seconds;
}

// Opening the folder with no widgets at all. This is the core cost that both widget timings also
// pay.
double openOnlySeconds(const fs::path& folder)
{
    Workspace ws;
    SilentUi ui;
    return secondsOf([&] { loadImageFolder(ws, ui, folder); });
}

// One label per image, as a list of label controls would do it.
double labelsSeconds(const fs::path& folder)
{
    // The 241-pixel width matches the panel width set below.
    QScrollArea box;
    box.resize(241, 700);
    box.show();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    Workspace ws;
    SilentUi ui;
    loadImageFolder(ws, ui, folder);
    // The panel has no parent until setWidget hands it to the scroll area, which then owns it.
    auto* panel = new QWidget;
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        auto* label = new QLabel(QString::number(i + 1) + " : " + QString::fromStdString(ws.images[i]), panel);
        // Labels are stacked 20 pixels apart, so image i sits at y = 20·i. With 10,000 images the
        // panel is 200,000 pixels tall.
        label->move(10, static_cast<int>(20 * i));
        // Each label gets its own underlined font and hand cursor, like a link, so every widget
        // pays for that setup too.
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        label->setCursor(Qt::PointingHandCursor);
    }
    panel->resize(241, static_cast<int>(20 * ws.images.size()));
    box.setWidget(panel);
    box.viewport()->repaint();
    QApplication::processEvents();
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    // The last argument 0 means a platform already set in the environment is kept.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // A non-numeric or negative argument makes atoi give 0 or less, which is raised to 1.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const fs::path folder = fs::temp_directory_path() / "tracewell-bench-image-list";
    fs::remove_all(folder);
    std::printf("generating %d JPEGs of 64x48...\n", count);
    writeGeneratedJpegs(folder, count, 64, 48);

    const double listed = windowSeconds(folder);
    const double labels = labelsSeconds(folder);
    const double opening = openOnlySeconds(folder);
    std::printf("open the folder alone (core, no window):        %.3f s\n", opening);
    std::printf("open the folder and draw its list (window):    %.3f s\n", listed);
    std::printf("open the folder and one label widget per image: %.3f s\n", labels);
    // A value above 1 means the labels were slower. For example, 4.0 s of labels against 0.5 s for
    // the list prints 8.0x.
    std::printf("ratio: %.1fx\n", labels / listed);
    fs::remove_all(folder);
    return 0;
}
