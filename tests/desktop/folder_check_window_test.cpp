// The window over a folder whose images are checked behind the first one: the list and Label9
// count the images checked, whatever needs an image waits for its check, a file the check cannot
// read is left out, and another folder stops it.
#include "desktop/canvas_widget.hpp"
#include "desktop/folder_checking.hpp"
#include "desktop/image_list.hpp"
#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "support/jpeg_fixtures.hpp"
#include "window_fixture.hpp"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

constexpr ImageSize stored{32, 16};
constexpr ImageSize turned{16, 32};

// `count` JPEGs of 32x16 that each check rewrites 16x32 (their orientation then 1: read as they are).
std::vector<std::string> writeTurnedJpegs(const fs::path& folder, int count)
{
    return tracewell::writeTurnedJpegs(folder, count, 1000, stored.width, stored.height);
}

QString label9(MainWindow& window)
{
    return window.findChild<QLabel*>("Label9")->text();
}

}  // namespace

TEST(FolderCheckInTheWindow, TheFirstImageIsShownUprightAndTheListGrowsToTheWholeFolder)
{
    WindowFixture f;
    f.show();
    const auto names = writeTurnedJpegs(f.work / "photos", 200);
    f.openFolderCheckingBehind(f.work / "photos");
    EXPECT_EQ(f.ws().images, names) << "every name at once";
    EXPECT_EQ(f.ws().indexImage, 0);
    EXPECT_EQ(readExifOrientation(f.work / "photos" / names[0]), 1);
    EXPECT_EQ(f.window().canvas().imageSize(), QSize(turned.width, turned.height));
    const std::size_t listed = f.window().imageList().imageModel().listedImages();
    EXPECT_GE(listed, 1u);
    EXPECT_EQ(f.window().imageList().model()->rowCount(), static_cast<int>(listed));
    for (std::size_t i = 0; i < listed; ++i)
        EXPECT_EQ(readExifOrientation(f.work / "photos" / names[i]), 1) << "listed before its check: " << names[i];

    f.settle();
    EXPECT_FALSE(f.window().folderChecking().running());
    EXPECT_EQ(f.window().imageList().model()->rowCount(), 200);
    EXPECT_EQ(label9(f.window()), "Image : 1 / 200");
    for (const std::string& name : names)
        EXPECT_EQ(readExifOrientation(f.work / "photos" / name), 1) << name;
}

// What needs an image or every image waits for the check: here, a wait for the last image and an
// export right after the opening.
TEST(FolderCheckInTheWindow, WaitsGiveCheckedImages)
{
    WindowFixture f;
    f.show();
    const auto names = writeTurnedJpegs(f.work / "photos", 300);
    f.openFolderCheckingBehind(f.work / "photos");
    ASSERT_TRUE(f.window().folderChecking().waitFor(150));
    EXPECT_EQ(readExifOrientation(f.work / "photos" / names[150]), 1);
    EXPECT_GE(f.window().imageList().imageModel().listedImages(), 151u);

    writeTurnedJpegs(f.work / "more", 300);
    f.openFolderCheckingBehind(f.work / "more");
    bool ran = false;
    f.window().runUiCommand(ChangeScope::CurrentImage, [&](Workspace& ws, Ui&) {
        ran = true;
        EXPECT_FALSE(f.window().folderChecking().running());
        for (const std::string& name : ws.images)
            EXPECT_EQ(readExifOrientation(ws.directory / name), 1) << name;
        return Outcome::Done;
    });
    EXPECT_TRUE(ran);
}

// One file never blocks a folder: the check leaves out what it cannot read and goes on; the files
// left out are named once, in one box, and the list holds every other image.
TEST(FolderCheckInTheWindow, AFileTheCheckCannotReadIsLeftOutAndNamedOnce)
{
    WindowFixture f;
    f.show();
    auto names = writeTurnedJpegs(f.work / "photos", 30);
    writeTextFile(f.work / "photos" / names[20], "garbage");
    ASSERT_EQ(mkfifo((f.work / "photos" / "pipe.jpg").c_str(), 0600), 0);
    MessageBoxAnswerer boxes;
    f.openFolderCheckingBehind(f.work / "photos");
    EXPECT_EQ(f.ws().indexImage, 0);
    f.settle();
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    // The carriage returns of the message show as line breaks.
    EXPECT_EQ(boxes.texts, QStringList{QString::fromStdString("Ces fichiers n'ont pas été ouverts :\npipe.jpg: not a "
                                                              "regular file\n" + names[20] + ": not a JPEG picture")});
    const std::string left = names[20];
    names.erase(names.begin() + 20);
    EXPECT_EQ(f.ws().images, names);
    EXPECT_EQ(f.ws().imagesContent.size(), names.size());
    EXPECT_EQ(f.window().imageList().model()->rowCount(), 29);
    EXPECT_EQ(label9(f.window()), "Image : 1 / 29");
    for (const std::string& name : names)
        EXPECT_EQ(readExifOrientation(f.work / "photos" / name), 1) << name;
    EXPECT_EQ(readTextFile(f.work / "photos" / left), "garbage");
}

// The largest picture is a setting of the window, kept in its settings file: a folder's picture
// above it is left out and named like any file that cannot be opened.
TEST(FolderCheckInTheWindow, PicturesAboveTheLargestSizeSetAreLeftOut)
{
    TempDir settings;
    MainWindowOptions options;
    options.settingsFile = settings.path() / "tracewell.conf";
    writeTextFile(options.settingsFile, "[open]\nlargestPictureMegapixels=1\n");
    WindowFixture f(options);
    f.show();
    fs::create_directories(f.work / "photos");
    writeBytes(f.work / "photos" / "big.jpg", jpegBytes(markedPicture(1200, 1000, 0, 0)));
    writeBytes(f.work / "photos" / "small.jpg", jpegBytes(markedPicture(64, 48, 0, 0)));
    MessageBoxAnswerer boxes;
    f.openFolderCheckingBehind(f.work / "photos");
    f.settle();
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(boxes.texts, QStringList{"Ces fichiers n'ont pas été ouverts :\nbig.jpg: a picture of 1200 x 1000 pixels, "
                                       "over the limit of 1 megapixels"});
    EXPECT_EQ(f.ws().images, std::vector<std::string>{"small.jpg"});
}

// Opening another folder while the check runs: the check stops after the file under way, which is
// written whole, and the new folder is shown with its own count.
TEST(FolderCheckInTheWindow, AnotherFolderStopsTheCheck)
{
    WindowFixture f;
    f.show();
    const auto names = writeTurnedJpegs(f.work / "photos", 400);
    const auto original = readFileBytes(f.work / "photos" / names[1]);
    f.openFolderCheckingBehind(f.work / "photos");
    writeGeneratedJpegs(f.work / "other", 3, 64, 48);
    f.openFolder(f.work / "other");
    EXPECT_FALSE(f.window().folderChecking().running());
    EXPECT_EQ(f.ws().images.size(), 3u);
    EXPECT_EQ(label9(f.window()), "Image : 1 / 3");
    EXPECT_EQ(f.window().imageList().model()->rowCount(), 3);
    for (const std::string& name : names) {
        const auto bytes = readFileBytes(f.work / "photos" / name);
        if (bytes != original) {
            EXPECT_EQ(readExifOrientation(bytes.data(), bytes.size()), 1) << name;
            EXPECT_NO_THROW(decodeJpeg(bytes)) << name;
        }
    }
}

// Keys faster than pictures decode: the image, its name in the list and Label9 follow every key
// at once, and once the keys stop the canvas shows the image reached, decoded whole.
TEST(HeldPageDown, EveryKeyMovesTheImageAndTheLastOneIsShown)
{
    WindowFixture f;
    f.show();
    writeGeneratedJpegs(f.work / "photos", 12, 1200, 800);
    f.openFolder(f.work / "photos");
    for (int key = 1; key <= 10; ++key) {
        QTest::keyClick(&f.window(), Qt::Key_PageDown);
        EXPECT_EQ(f.ws().indexImage, key);
        EXPECT_EQ(label9(f.window()), QString("Image : %1 / 12").arg(key + 1));
        EXPECT_EQ(f.window().canvas().imageSize(), QSize(1200, 800));
    }
    f.settle();
    EXPECT_EQ(f.ws().indexImage, 10);
    EXPECT_TRUE(f.window().canvas().showsFinalPicture());
    const QImage shown = f.grabCanvas();
    const ScreenPicture decoded = decodeJpegForScreen(readFileBytes(f.work / "photos" / f.ws().images[10]),
                                                      {shown.width(), shown.height()});
    ASSERT_EQ(QSize(decoded.width, decoded.height), shown.size());
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), decoded.pixels[static_cast<std::size_t>(
                                                                      shown.height() / 2 * decoded.width + shown.width() / 2)]);
}
