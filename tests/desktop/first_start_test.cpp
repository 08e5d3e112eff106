/*
 * Checks the first-start hint of an empty window: it shows firstStartHint's text for the current
 * language, follows a language change, and is deleted once a folder opens. No hint appears when
 * dir_images.txt names an earlier folder or a folder is given at startup. A photo given on the
 * command line is resolved to its folder and opened at that photo.
 */
#include "window_fixture.hpp"

#include "app/first_start_hint.hpp"
#include "desktop/command_line.hpp"
#include "desktop/first_start_label.hpp"
#include "io/app_folder.hpp"
#include "io/file_io.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Returns nullptr when the window made no hint label.
FirstStartLabel* hint(WindowFixture& f)
{
    return f.window().findChild<FirstStartLabel*>("FirstStartLabel");
}

}  // namespace

TEST(FirstStart, TheEmptyWindowSaysHowToOpenAFolderUntilOneIsShown)
{
    WindowFixture f(MainWindowOptions{{}, 1, {}, {}});
    f.show();
    // QPointer clears itself when the label is deleted, which the last wait relies on.
    QPointer<FirstStartLabel> label = hint(f);
    ASSERT_FALSE(label.isNull());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text().toStdString(), firstStartHint(1, examplesFolder()));
    EXPECT_TRUE(label->text().contains("Ctrl+O"));

    f.ws().langue = 0;
    f.window().changelangue();
    EXPECT_EQ(label->text().toStdString(), firstStartHint(0, examplesFolder()));

    writeGeneratedJpegs(f.work / "photos", 1, 64, 48);
    f.openFolder(f.work / "photos");
    // The label may be deleted after openFolder returns, so the test waits up to one second for it
    // to go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return label.isNull(); }, 1000));
}

TEST(FirstStart, NoLineWhenAFolderWasOpenedBeforeOrIsGiven)
{
    {
        WindowFixture f(MainWindowOptions{{}, 1, {}, {}});
        // A dir_images.txt holding a folder line counts as a folder opened before.
        writeTextFile(f.work / "dir_images.txt", (f.work / "photos").string() + "\r\n");
        f.show();
        EXPECT_EQ(hint(f), nullptr);
    }
    {
        WindowFixture f(MainWindowOptions{{}, 1, {}, {}});
        writeGeneratedJpegs(f.work / "photos", 1, 64, 48);
        // Startup arguments are given before show(), so the window never appears empty.
        f.window().openAtStartup({f.work / "photos", {}, {}});
        f.show();
        EXPECT_EQ(hint(f), nullptr);
    }
}

TEST(FirstStart, APhotoGivenInPlaceOfAFolderOpensItsFolderOnThatPhoto)
{
    WindowFixture f(MainWindowOptions{{}, 1, {}, {}});
    writeGeneratedJpegs(f.work / "photos", 3, 64, 48);  // img_0.jpg, img_1.jpg, img_2.jpg
    DesktopArguments arguments;
    arguments.imageFolder = "photos/img_1.jpg";  // relative to the working directory
    // The photo path is split into its folder, taken from the working directory, and the photo's
    // name.
    const StartupRequest request = startupRequest(arguments);
    EXPECT_EQ(request.imageFolder, f.work / "photos");
    EXPECT_EQ(request.firstImage, "img_1.jpg");

    f.window().openAtStartup(request);
    f.show();
    // The window opens on img_1.jpg, index 1 of the sorted folder.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.ws().indexImage == 1; }, 2000));
    EXPECT_EQ(f.ws().directory, f.work / "photos");

    arguments.imageFolder = f.work / "photos";
    EXPECT_EQ(startupRequest(arguments).imageFolder, f.work / "photos");
    // A folder given directly names no first image.
    EXPECT_EQ(startupRequest(arguments).firstImage, "");
}
