// A folder of 100,000 small JPEGs opened in the window: the time from the window's start until the
// first image is shown, and until the check of every file behind it has ended, against the window's
// opening that checks every file before it shows anything (loadImageFolder), in the same run.
// Usage: bench_first_image [image-count]   (default 100,000 JPEGs of 64x48; offscreen platform)
#include "app/open_folder_command.hpp"
#include "desktop/canvas_widget.hpp"
#include "desktop/folder_checking.hpp"
#include "desktop/image_list.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/silent_ui.hpp"
#include "support/stopwatch.hpp"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Runs the window's event loop, as the program does (sleeping between events), until `done`.
void runUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    look.start(2);
    if (!done())
        loop.exec();
}

struct Behind {
    double firstImage = 0;  // from the window's start to the first image shown
    double allChecked = 0;  // from the window's start to the end of the check
    double opening = 0;     // the opening itself, window shown, to the end of the check
};

Behind behindSeconds(const fs::path& folder, std::size_t count)
{
    const auto start = std::chrono::steady_clock::now();
    MainWindow window(MainWindowOptions{fs::temp_directory_path(), 0, fs::temp_directory_path() / "tracewell-bench-recovery", {}});
    window.show();
    QApplication::processEvents();
    const auto opened = std::chrono::steady_clock::now();
    window.runFolderOpening([&] {
        return loadImageFolderCheckingBehind(window.workspace(), window.ui(), folder, window.folderChecking().check());
    });
    runUntil([&] { return window.canvas().showsFinalPicture(); });
    window.canvas().repaint();
    Behind result;
    result.firstImage = secondsSince(start);
    runUntil([&] { return !window.folderChecking().running(); });
    result.allChecked = secondsSince(start);
    result.opening = secondsSince(opened);
    if (window.workspace().images.size() != count || window.imageList().imageModel().listedImages() != count) {
        std::fprintf(stderr, "the folder was not opened whole\n");
        std::exit(1);
    }
    return result;
}

// The window's opening with every file checked before the first image; from the opening's start.
double atOnceSeconds(const fs::path& folder)
{
    MainWindow window(MainWindowOptions{fs::temp_directory_path(), 0, fs::temp_directory_path() / "tracewell-bench-recovery", {}});
    window.show();
    QApplication::processEvents();
    return secondsOf([&] {
        if (window.runFolderOpening([&] { return loadImageFolder(window.workspace(), window.ui(), folder); }) != Outcome::Done)
            std::exit(1);
        runUntil([&] { return window.canvas().showsFinalPicture(); });
        window.canvas().repaint();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100000;
    const fs::path folder = fs::temp_directory_path() / "tracewell-bench-first-image";
    fs::remove_all(folder);
    std::printf("generating %d JPEGs of 64x48...\n", count);
    writeGeneratedJpegs(folder, count, 64, 48);

    {
        // The file system's caches warmed alike for both.
        Workspace ws;
        SilentUi ui;
        loadImageFolder(ws, ui, folder);
    }
    double atOnce = 1e9;
    Behind behind{1e9, 1e9, 1e9};
    for (int run = 0; run < 3; ++run) {
        atOnce = std::min(atOnce, atOnceSeconds(folder));
        const Behind b = behindSeconds(folder, static_cast<std::size_t>(count));
        behind = {std::min(behind.firstImage, b.firstImage), std::min(behind.allChecked, b.allChecked),
                  std::min(behind.opening, b.opening)};
    }
    std::printf("best of 3 runs\n");
    std::printf("window start to first image shown, check behind: %.3f s (goal: under 0.5 s)\n", behind.firstImage);
    std::printf("window's opening with every file checked first:     %.3f s (from the opening, window up)\n", atOnce);
    std::printf("  -> first image %.1f times sooner, counting the window's start\n", atOnce / behind.firstImage);
    std::printf("window start to every file checked:                 %.3f s\n", behind.allChecked);
    std::printf("opening in the window to every file checked:        %.3f s  -> %.2f times the opening at once\n",
                behind.opening, behind.opening / atOnce);
    fs::remove_all(folder);
    return 0;
}
