/*
 * Provides a main window with its own program folder and working directory, plus helpers that
 * drive it as a user would. Every helper that changes what is shown ends in settle, except
 * openFolderCheckingBehind. settle pumps events until the folder check and picture decoding are
 * done. MessageBoxAnswerer polls for the active modal message box, keeps its text and accepts it.
 */
#include "window_fixture.hpp"

#include "app/open_folder_command.hpp"
#include "desktop/canvas_widget.hpp"
#include "desktop/folder_checking.hpp"
#include "desktop/qt_ui.hpp"
#include "desktop/radio_group.hpp"
#include "io/file_io.hpp"
#include "io/picture.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>

namespace tracewell {

MessageBoxAnswerer::MessageBoxAnswerer()
{
    // Checked every 20 ms. Each message box that becomes the active modal widget is recorded once
    // and accepted.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->accept();
        }
    });
    timer_.start(20);
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

// cwd_ reads work.path() here. Because work is declared before cwd_, it is already built when this
// runs.
WindowFixture::WindowFixture(MainWindowOptions options) : cwd_(work.path())
{
    // An empty program folder or recovery folder falls back to the fixture's own temporary folder,
    // so a test never touches a shared one.
    if (options.direxe.empty())
        options.direxe = direxe_.path();
    if (options.recoveryFolder.empty())
        options.recoveryFolder = direxe_.path() / "recovery";
    window_ = std::make_unique<MainWindow>(std::move(options));
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::show()
{
    window_->show();
    settle();
}

void WindowFixture::openFolder(const std::filesystem::path& folder)
{
    window_->runFolderOpening([&] { return loadImageFolder(ws(), window_->ui(), folder); });
    settle();
}

void WindowFixture::openFolderCheckingBehind(const std::filesystem::path& folder)
{
    window_->runFolderOpening([&] {
        // Returns without settling, so the test can act while the check is still running.
        return loadImageFolderCheckingBehind(ws(), window_->ui(), folder, window_->folderChecking().check());
    });
}

void WindowFixture::showGreyPicture(int width, int height, int zoom)
{
    // Three bytes per pixel, all 128. For example, 400×300 gives 360000 bytes.
    Picture grey{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3, 128)};
    std::filesystem::create_directories(work / "photos");
    writeBytes(work / "photos" / "picture.jpg", jpegBytes(grey));
    show();
    // The zoom is set before the folder opens, so the picture is first shown at that zoom.
    window_->findChild<QSpinBox*>("SpinEdit1")->setValue(zoom);
    openFolder(work / "photos");
}

void WindowFixture::chooseMode(int mode)
{
    window_->findChild<RadioGroup*>("RadioGroup1")->setItemIndex(mode);
}

QImage WindowFixture::grabCanvas()
{
    settle();
    // Converted to RGB32 so that pixel comparisons do not depend on the format of the grabbed
    // widget.
    return window_->canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void WindowFixture::settle()
{
    QApplication::processEvents();
    // A folder opened from the menu is checked behind the first image: the list grows until it ends.
    while (window_->folderChecking().running())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // The pictures are decoded behind the window: what it shows once they are in.
    window_->canvas().pictureCache().waitUntilIdle();
    // The first pass takes in what the decoding finished. The second handles the events that pass
    // posts, such as repaints.
    QApplication::processEvents();
    QApplication::processEvents();
}

}  // namespace tracewell
