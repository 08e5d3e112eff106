/*
 * Tests the image list beside the canvas: its numbered lines and their colours, a click that makes
 * an image current, a picture that fails to read, wheel scrolling and the hand cursor, and the
 * name filter that PageUp and the next-image-without-shapes action then follow. Each test writes
 * JPEGs into the fixture's work folder, opens it, and drives the list through Qt test clicks on
 * its viewport before reading the model's rows and the workspace.
 */
#include "window_fixture.hpp"

#include "desktop/image_list.hpp"
#include "io/picture.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Reads the foreground colour the model gives a row; the tests below expect red for the current
// image and blue for the others.
QColor colourOf(ImageListView& list, int row)
{
    return list.model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
}

}  // namespace

TEST(ImageList, ListsTheFolderAndAClickMakesAnImageCurrent)
{
    WindowFixture f;
    writeGeneratedJpegs(f.work / "photos", 3, 64, 48);
    f.show();
    f.openFolder(f.work / "photos");
    ImageListView& list = f.window().imageList();
    ASSERT_EQ(list.model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.model()->index(row, 0).data().toString(),
                  QString::number(row + 1) + " : " + QString::fromStdString(f.ws().images[static_cast<std::size_t>(row)]));
    // Image 0 is current right after opening, so only its line is red.
    EXPECT_EQ(colourOf(list, 0), QColor(255, 0, 0));
    EXPECT_EQ(colourOf(list, 1), QColor(0, 0, 255));
    EXPECT_EQ(f.window().findChild<QLabel*>("Label9")->text(), "Image : 1 / 3");

    // A polygon under construction and a selection are set by hand so the click on another image
    // can be seen to clear both.
    f.ws().polygone.points = {{1, 1}, {5, 5}};
    f.ws().polygoneSelected = 0;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(2, 0)).center());
    f.settle();
    EXPECT_EQ(f.ws().indexImage, 2);
    EXPECT_TRUE(f.ws().polygone.points.empty());
    EXPECT_EQ(f.ws().polygoneSelected, -1);
    EXPECT_EQ(colourOf(list, 0), QColor(0, 0, 255));
    EXPECT_EQ(colourOf(list, 2), QColor(255, 0, 0));
    EXPECT_EQ(f.window().findChild<QLabel*>("Label9")->text(), "Image : 3 / 3");
}

TEST(ImageList, APictureThatCannotBeReadIsReportedAndTheCanvasStaysBlank)
{
    WindowFixture f;
    writeGeneratedJpegs(f.work / "photos", 2, 64, 48);
    f.show();
    f.openFolder(f.work / "photos");
    // The file is overwritten after the folder opens, so it is still listed and only fails when
    // the click reads it.
    writeTextFile(f.work / "photos" / f.ws().images[1], "not a picture");
    MessageBoxAnswerer answerer;
    QTest::mouseClick(f.window().imageList().viewport(), Qt::LeftButton, {},
                      f.window().imageList().visualRect(f.window().imageList().model()->index(1, 0)).center());
    // Lets 100 ms of events run so the read fails and its box is shown before the checks.
    QTest::qWait(100);
    EXPECT_EQ(f.ws().indexImage, 1);
    ASSERT_EQ(answerer.texts.size(), 1);
    // The message begins with the file's name on a line of its own.
    EXPECT_TRUE(answerer.texts[0].startsWith(QString::fromStdString(f.ws().images[1]) + "\n"));
    // Nothing is drawn for the failed picture: the grab has no size at all.
    EXPECT_EQ(f.grabCanvas().size(), QSize(0, 0));
}

TEST(ImageList, TheWheelScrollsLinesOfEightPixelsAndTheNamesShowAHand)
{
    WindowFixture f;
    writeGeneratedJpegs(f.work / "photos", 200, 16, 16);
    f.show();
    f.openFolder(f.work / "photos");
    ImageListView& list = f.window().imageList();
    QScrollBar* bar = list.verticalScrollBar();
    // Starting at 100 leaves room below; one downward notch of -120 then moves wheelScrollLines
    // lines of 8 pixels, for example 3 lines give 124.
    bar->setValue(100);
    QWheelEvent down(QPointF(20, 20), list.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &down);
    EXPECT_EQ(bar->value(), 100 + QApplication::wheelScrollLines() * 8);

    // The point 5 pixels down lies over the first name, where the hand cursor is expected.
    QTest::mouseMove(list.viewport(), QPoint(20, 5));
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(ImageList, TheFilterKeepsMatchingNamesAndPageDownAndNextUnlabelledFollowTheList)
{
    WindowFixture f;
    std::filesystem::create_directories(f.work / "photos");
    // Every picture is the same grey, so only the names tell the images apart.
    const Picture grey{16, 16, std::vector<uint8_t>(16 * 16 * 3, 100)};
    for (const char* name : {"cat_1.jpg", "dog_1.jpg", "cat_2.jpg", "dog_2.jpg", "cat_3.jpg"})
        writeBytes(f.work / "photos" / name, jpegBytes(grey));
    f.show();
    f.openFolder(f.work / "photos");
    ImageListView& list = f.window().imageList();
    // Positions are looked up by name, so the test does not rely on the order the folder is listed
    // in.
    const auto indexOf = [&](const char* name) { return static_cast<int>(indexOfImage(f.ws(), name)); };

    // The state of each image: the number of its shapes.
    f.window().runCommand(ChangeScope::AllImages, [&] {
        f.ws().imagesContent[static_cast<std::size_t>(indexOf("cat_2.jpg"))].polygones.push_back({{{1, 1}, {5, 1}, {5, 5}}, "a"});
        f.ws().pointsImages[static_cast<std::size_t>(indexOf("cat_2.jpg"))].points.push_back({{2, 2}, "b", 1});
        return Outcome::Done;
    });
    // The shape count adds the kinds together: one polygon and one point give 2.
    EXPECT_EQ(list.model()->index(indexOf("cat_2.jpg"), 0).data(ImageListModel::ShapeCountRole).toInt(), 2);
    EXPECT_EQ(list.model()->index(indexOf("cat_1.jpg"), 0).data(ImageListModel::ShapeCountRole).toInt(), 0);

    // Upper-case CAT still keeps the three cat_ names, so the filter ignores case.
    f.window().findChild<QLineEdit*>("ImageFilter")->setText("CAT");
    ASSERT_EQ(list.model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(list.model()->index(row, 0).data().toString().contains("cat_"));
    // A click on a filtered line opens that image, not the one of the same row in the folder.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(2, 0)).center());
    f.settle();
    // Row 2 of the filtered list is cat_3, whatever image holds row 2 in the whole folder.
    EXPECT_EQ(f.ws().images[static_cast<std::size_t>(f.ws().indexImage)], "cat_3.jpg");
    // PageUp steps to the previous listed line, cat_2, passing over any dog between them in the
    // folder.
    QTest::keyClick(&f.window(), Qt::Key_PageUp);
    EXPECT_EQ(f.ws().images[static_cast<std::size_t>(f.ws().indexImage)], "cat_2.jpg");

    // From the first cat, the next image without shapes skips cat_2 (two shapes) and the dogs (filtered out).
    emit list.imageClicked(indexOf("cat_1.jpg"));
    // Action behind the menu item that jumps to the next listed image without shapes.
    QAction* nextUnlabelled = f.window().findChild<QAction*>("Imagesuivantesansforme1");
    nextUnlabelled->trigger();
    EXPECT_EQ(f.ws().images[static_cast<std::size_t>(f.ws().indexImage)], "cat_3.jpg");
    nextUnlabelled->trigger();  // none after it: from the start again
    EXPECT_EQ(f.ws().images[static_cast<std::size_t>(f.ws().indexImage)], "cat_1.jpg");
    // An empty status bar means an image was found after going round.
    EXPECT_EQ(f.window().statusBar()->currentMessage(), "");
    // With every other listed image labelled it stays, and says so.
    f.window().runCommand(ChangeScope::AllImages, [&] {
        // With a rectangle on cat_3, cat_1 is the only listed image left without shapes, so the
        // next trigger finds none.
        f.ws().rectangles[static_cast<std::size_t>(indexOf("cat_3.jpg"))].rectangles.push_back({{1, 1}, {5, 5}, "c"});
        return Outcome::Done;
    });
    nextUnlabelled->trigger();
    EXPECT_EQ(f.ws().images[static_cast<std::size_t>(f.ws().indexImage)], "cat_1.jpg");
    EXPECT_EQ(f.window().statusBar()->currentMessage(), "Aucune autre image sans forme");

    // Emptying the filter brings all five names back.
    f.window().findChild<QLineEdit*>("ImageFilter")->clear();
    EXPECT_EQ(list.model()->rowCount(), 5);
}
