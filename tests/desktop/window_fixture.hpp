#pragma once
// A main window on its own program folder and working directory, and helpers to drive it.

#include "desktop/main_window.hpp"
#include "support/temp_dir.hpp"

#include <QImage>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace tracewell {

// Accepts every message box that opens while it lives and keeps their texts.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer();
    QStringList texts;

private:
    QTimer timer_;
};

class WindowFixture {
public:
    explicit WindowFixture(MainWindowOptions options = {});
    ~WindowFixture();

    MainWindow& window() { return *window_; }
    Workspace& ws() { return window_->workspace(); }
    const std::filesystem::path& direxe() const { return direxe_.path(); }

    // Shows the window and lets its first activation run.
    void show();
    // Opens `folder` as the open-folder command does, without the folder dialog.
    void openFolder(const std::filesystem::path& folder);
    // The same as the menu opens it: the images after the first checked behind; returns at once.
    void openFolderCheckingBehind(const std::filesystem::path& folder);
    // Shows the window at `zoom` percent on a folder of one grey picture of the given size.
    void showGreyPicture(int width, int height, int zoom);
    // Chooses the action mode as a click on the action selector does.
    void chooseMode(int mode);
    // The canvas as drawn on screen.
    QImage grabCanvas();
    QColor canvasPixel(int x, int y) { return grabCanvas().pixelColor(x, y); }
    void settle();

    TempDir direxe_;
    TempDir work;

private:
    WorkingDirectory cwd_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace tracewell
