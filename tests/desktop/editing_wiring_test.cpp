/*
 * Drives the main window's canvas with simulated mouse and key events and checks what reaches the
 * workspace. Clicks build a polygon, Enter closes it through the class dialog, a
 * press-move-release drags a vertex or draws a rectangle, and Delete removes a selection.
 * DrawingFixture writes two generated JPEGs, opens their folder and sets the zoom to 50, so each
 * canvas pixel is two image pixels. ClassDialogAnswerer must be built before the event that opens
 * the class dialog and must live until that event returns. The tests use mode 1 to drag vertices,
 * 2 to select with a right click and 5 for rectangles.
 */
#include "desktop/canvas_widget.hpp"
#include "desktop/class_dialog.hpp"
#include "desktop/radio_group.hpp"
#include "support/jpeg_fixtures.hpp"
#include "window_fixture.hpp"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace tracewell;

namespace {

// Types `classe` and Enter into the class dialog as soon as it is open, as a user would.
class ClassDialogAnswerer {
public:
    explicit ClassDialogAnswerer(QString classe) : classe_(std::move(classe))
    {
        // The timer fires from whatever event loop is running, including one the modal dialog
        // runs, so the answer arrives while the event that opened the dialog is still being
        // handled.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<ClassDialog*>(QApplication::activeModalWidget());
            // Ticks with no visible class dialog do nothing, so answered counts only dialogs that
            // were really open.
            if (dialog == nullptr || !dialog->isVisible())
                return;
            // Counted before typing, so a dialog that stayed open after Return would be answered
            // again on the next tick and push the count above the 1 the tests expect.
            ++answered;
            QTest::keyClicks(dialog->focusWidget(), classe_);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
        timer_.start(20);
    }
    int answered = 0;

private:
    QString classe_;
    QTimer timer_;
};

struct DrawingFixture : WindowFixture {
    DrawingFixture()
    {
        writeGeneratedJpegs(work / "photos", 2, 400, 300);
        show();
        openFolder(work / "photos");
        // A zoom of 50 gives the canvas ratio 0.5 that the first test asserts before it clicks.
        window().findChild<QSpinBox*>("SpinEdit1")->setValue(50);
        settle();
    }
    CanvasWidget& canvas() { return window().canvas(); }
    void chooseMode(int mode) { window().findChild<RadioGroup*>("RadioGroup1")->setItemIndex(mode); }
};

}  // namespace

TEST(EditingWiring, FourClicksEnterAndATypedClassMakeAPolygonThenAVertexIsDragged)
{
    DrawingFixture f;
    ASSERT_DOUBLE_EQ(f.canvas().ratio(), 0.5);
    // These are canvas positions, so each lands at twice its coordinates in the image.
    for (const QPoint at : {QPoint(10, 10), QPoint(101, 10), QPoint(100, 80), QPoint(10, 80)})
        QTest::mouseClick(&f.canvas(), Qt::LeftButton, {}, at);
    EXPECT_EQ(f.ws().polygone.points.size(), 4u);
    // Focus must be on the scroll area and not a text field, or the Return below would not finish
    // the polygon.
    EXPECT_EQ(QApplication::focusWidget(), f.window().findChild<QScrollArea*>("ScrollBox2"));
    {
        ClassDialogAnswerer answerer("cat");
        // The answerer is alive only inside this block, which is while Return opens the dialog and
        // waits for the class.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(answerer.answered, 1);
    }
    ASSERT_EQ(f.ws().imagesContent[0].polygones.size(), 1u);
    const tpolygon& drawn = f.ws().imagesContent[0].polygones[0];
    // 101 / 0.5 = 202; every canvas position is unscaled to image pixels.
    EXPECT_EQ(drawn.points, (std::vector<TPoint>{{20, 20}, {202, 20}, {200, 160}, {20, 160}}));
    EXPECT_EQ(drawn.classe, "cat");
    EXPECT_EQ(f.ws().classesPolygones, std::vector<std::string>{"cat"});
    EXPECT_TRUE(f.ws().polygone.points.empty());

    f.chooseMode(1);
    // At ratio 0.5 this is image point (198, 162), close enough to grab the vertex at (200, 160).
    QTest::mousePress(&f.canvas(), Qt::LeftButton, {}, QPoint(99, 81));  // within 6 pixels of (200, 160)
    QTest::mouseMove(&f.canvas(), QPoint(140, 120));
    // During the drag, ch follows the mouse: (140, 120) / 0.5 = (280, 240).
    EXPECT_EQ(f.ws().ch, (TPoint{280, 240}));
    // The vertex ends where the button is released, (150, 125) / 0.5 = (300, 250), not at the last
    // move position.
    QTest::mouseRelease(&f.canvas(), Qt::LeftButton, {}, QPoint(150, 125));
    EXPECT_EQ(f.ws().imagesContent[0].polygones[0].points,
              (std::vector<TPoint>{{20, 20}, {202, 20}, {300, 250}, {20, 160}}));
}

TEST(EditingWiring, DeleteRemovesTheSelectedShapeOfTheModeAndEnterSparesTextFields)
{
    DrawingFixture f;
    f.ws().imagesContent[0].polygones = {{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, "cat"}};
    // A three-point working polygon that Enter could finish if the key reached the canvas.
    f.ws().polygone.points = {{1, 1}, {5, 1}, {5, 5}};
    auto* zoom = f.window().findChild<QSpinBox*>("SpinEdit1");
    zoom->setFocus();
    // Return typed in the zoom box must leave the working polygon unfinished.
    QTest::keyClick(zoom, Qt::Key_Return);
    EXPECT_EQ(f.ws().imagesContent[0].polygones.size(), 1u);  // no polygon finished from the zoom box

    f.chooseMode(2);
    // (20, 20) on the canvas is image (40, 40), inside the 100-pixel square, so polygon 0 is
    // selected.
    QTest::mouseClick(&f.canvas(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(f.ws().polygoneSelected, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_TRUE(f.ws().imagesContent[0].polygones.empty());
}

TEST(EditingWiring, ARectangleIsDraggedAndTheSameClassTakesNoQuestion)
{
    DrawingFixture f;
    f.chooseMode(5);
    {
        ClassDialogAnswerer answerer("car");
        // The press and release give the corners: (10, 10) and (60, 40) become (20, 20) and (120,
        // 80) in the image.
        QTest::mousePress(&f.canvas(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(&f.canvas(), QPoint(40, 30));
        QTest::mouseRelease(&f.canvas(), Qt::LeftButton, {}, QPoint(60, 40));
        EXPECT_EQ(answerer.answered, 1);
    }
    ASSERT_EQ(f.ws().rectangles[0].rectangles.size(), 1u);
    EXPECT_EQ(f.ws().rectangles[0].rectangles[0].topleft, (TPoint{20, 20}));
    EXPECT_EQ(f.ws().rectangles[0].rectangles[0].bottomright, (TPoint{120, 80}));

    // This action reuses the last class, and the ClassUsed label shows that class while it is on.
    auto* sameClass = f.window().findChild<QAction*>("Memeclasse1");
    ASSERT_NE(sameClass, nullptr);
    sameClass->trigger();
    auto* classUsed = f.window().findChild<QLabel*>("ClassUsed");
    EXPECT_TRUE(classUsed->isVisible());
    EXPECT_TRUE(classUsed->text().endsWith("car"));
    // No answerer is alive here, so a class dialog would block the test; the rectangle must take
    // the remembered class.
    QTest::mousePress(&f.canvas(), Qt::LeftButton, {}, QPoint(70, 70));
    QTest::mouseMove(&f.canvas(), QPoint(80, 80));
    QTest::mouseRelease(&f.canvas(), Qt::LeftButton, {}, QPoint(90, 90));
    ASSERT_EQ(f.ws().rectangles[0].rectangles.size(), 2u);
    EXPECT_EQ(f.ws().rectangles[0].rectangles[1].classe, "car");
    // A second trigger turns the reuse off and hides the label again.
    sameClass->trigger();
    EXPECT_FALSE(classUsed->isVisible());
}
