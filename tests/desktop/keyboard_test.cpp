/*
 * Tests how keys and the wheel drive the main window: digits pick the action mode unless a text
 * field or spin box takes them, also from a clicked list; Enter presses the finish-polygon button;
 * PageDown and PageUp step through images; menu items carry their shortcuts; the wheel over the
 * scroll box scrolls by whole lines, and with Ctrl zooms keeping the image pixel under the pointer
 * in place. FolderFixture opens a folder of generated JPEGs for each test, and wheel sends made-up
 * wheel events straight to a widget.
 */
#include "window_fixture.hpp"

#include "desktop/canvas_widget.hpp"
#include "desktop/image_list.hpp"
#include "desktop/radio_group.hpp"
#include "desktop/shapes_panel.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Sends one wheel event with vertical angle delta at a point in target's coordinates; 120 is one
// full notch, and the tests use positive values to zoom in.
void wheel(QWidget* target, QPoint at, int delta, Qt::KeyboardModifiers modifiers = {})
{
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

struct FolderFixture : WindowFixture {
    // By default three pictures of 64x48 are written and opened before the test body runs.
    explicit FolderFixture(int count = 3, int width = 64, int height = 48)
    {
        writeGeneratedJpegs(work / "photos", count, width, height);
        show();
        openFolder(work / "photos");
    }
    RadioGroup* modes() { return window().findChild<RadioGroup*>("RadioGroup1"); }
    QScrollArea* scrollBox2() { return window().findChild<QScrollArea*>("ScrollBox2"); }
    QSpinBox* zoom() { return window().findChild<QSpinBox*>("SpinEdit1"); }
};

}  // namespace

TEST(Keyboard, DigitsChooseTheActionModeUnlessATextFieldHasTheFocus)
{
    FolderFixture f;
    // Digit n picks mode n-1: 3 gives 2, 7 gives 6, 9 gives 8.
    QTest::keyClick(&f.window(), Qt::Key_3);
    EXPECT_EQ(f.modes()->itemIndex(), 2);
    QTest::keyClick(&f.window(), Qt::Key_7);
    EXPECT_EQ(f.modes()->itemIndex(), 6);
    QTest::keyClick(&f.window(), Qt::Key_8);
    EXPECT_EQ(f.modes()->itemIndex(), 7);
    QTest::keyClick(&f.window(), Qt::Key_9);
    EXPECT_EQ(f.modes()->itemIndex(), 8);
    // 0 maps to no mode, so mode 8 stays.
    QTest::keyClick(&f.window(), Qt::Key_0);
    EXPECT_EQ(f.modes()->itemIndex(), 8);

    // With the spin box focused and its text selected, the digit replaces the zoom value and the
    // mode is untouched.
    f.zoom()->setFocus();
    f.zoom()->selectAll();
    QTest::keyClick(f.zoom(), Qt::Key_2);
    EXPECT_EQ(f.modes()->itemIndex(), 8);

    auto* filter = f.window().findChild<QLineEdit*>("ImageFilter");
    // The filter field takes the digit as text, leaving the mode as it was.
    QTest::mouseClick(filter, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
    EXPECT_EQ(filter->text(), "4");
    EXPECT_EQ(f.modes()->itemIndex(), 8);
}

// A click gives a list the focus, and the keys typed next go to it: a list view takes printable
// keys for its own search, so the digits must reach the window before it.
TEST(Keyboard, DigitsChooseTheActionModeAfterAClickInAList)
{
    FolderFixture f;
    f.ws().imagesContent[0].polygones.push_back({{{2, 2}, {30, 2}, {30, 30}}, "lip"});
    f.ws().classesPolygones = {"lip"};
    f.window().refreshView();
    ShapesPanel& panel = f.window().shapesPanel();
    struct Case {
        const char* name;
        QAbstractItemView* list;
    };
    const std::vector<Case> cases{
        {"image list", &f.window().imageList()},
        {"shapes of the image", &panel.shapeList()},
        {"classes of the folder", &panel.classList()},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {}, c.list->visualRect(c.list->model()->index(0, 0)).center());
        f.settle();
        ASSERT_EQ(QApplication::focusWidget(), c.list) << c.name;
        // Keys 4, 7 and 1 are pressed, and must reach the window though the list has the focus.
        for (const int mode : {3, 6, 0}) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_1 + mode));
            EXPECT_EQ(f.modes()->itemIndex(), mode) << c.name;
        }
        // The keypad 5 picks mode 4 like the main-row 5.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5, Qt::KeypadModifier);
        EXPECT_EQ(f.modes()->itemIndex(), 4) << c.name << ", keypad";
    }
    // The other keys of the window still work from the list.
    QTest::mouseClick(f.window().imageList().viewport(), Qt::LeftButton, {},
                      f.window().imageList().visualRect(f.window().imageList().model()->index(0, 0)).center());
    // PageDown also passes through the focused list and moves to image 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(f.ws().indexImage, 1);
}

TEST(Keyboard, EnterPressesFinishThePolygon)
{
    FolderFixture f;
    QSignalSpy finished(f.window().findChild<QPushButton*>("Button2"), &QPushButton::clicked);
    MessageBoxAnswerer boxes;  // no polygon under construction: the button says so
    // Return is pressed with a radio button of the mode group focused, and the finish button is
    // still clicked.
    f.modes()->item(3)->setFocus();
    QTest::keyClick(f.modes()->item(3), Qt::Key_Return);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(boxes.texts, QStringList{"Erreur ! un polygone doit avoir 3 points minimum !"});
}

TEST(Keyboard, PageDownAndPageUpStepThroughTheImages)
{
    FolderFixture f;
    QTest::keyClick(&f.window(), Qt::Key_PageDown);
    EXPECT_EQ(f.ws().indexImage, 1);
    QTest::keyClick(&f.window(), Qt::Key_PageDown);
    QTest::keyClick(&f.window(), Qt::Key_PageDown);
    // Three images: PageDown on the last one stays at index 2 rather than going round.
    EXPECT_EQ(f.ws().indexImage, 2);
    QTest::keyClick(&f.window(), Qt::Key_PageUp);
    EXPECT_EQ(f.ws().indexImage, 1);
}

TEST(Keyboard, MenuShortcutsAreShown)
{
    WindowFixture f;
    EXPECT_EQ(f.window().menuItem(0)->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(f.window().menuItem(1)->shortcut(), QKeySequence("Ctrl+I"));
    EXPECT_EQ(f.window().menuItem(2)->shortcut(), QKeySequence("Ctrl+S"));
}

TEST(Wheel, ScrollsWholeLinesOfEightPixelsAndNeverZoomsWithoutCtrl)
{
    // A 3000x3000 picture in a 1334x803 window gives both scroll bars a range.
    FolderFixture f(1, 3000, 3000);
    f.window().resize(1334, 803);
    f.settle();
    QScrollBar* bar = f.scrollBox2()->verticalScrollBar();
    bar->setValue(400);
    const int lines = QApplication::wheelScrollLines();
    QWidget* viewport = f.scrollBox2()->viewport();
    // One notch down moves lines times 8 pixels, e.g. 3 lines take 400 to 424; the small notch of
    // 15 up then goes back a whole notch to 400.
    wheel(viewport, QPoint(50, 50), -120);
    EXPECT_EQ(bar->value(), 400 + lines * 8);
    wheel(viewport, QPoint(50, 50), 15);  // a fine-grained notch scrolls as far as a full one
    EXPECT_EQ(bar->value(), 400);
    // The wheel without Ctrl leaves the zoom at its starting 50.
    EXPECT_EQ(f.zoom()->value(), 50);
}

TEST(Wheel, CtrlWheelZoomsAroundTheCursor)
{
    FolderFixture f(1, 3000, 3000);
    f.window().resize(1334, 803);
    f.settle();
    QScrollBar* horizontal = f.scrollBox2()->horizontalScrollBar();
    QScrollBar* vertical = f.scrollBox2()->verticalScrollBar();
    horizontal->setValue(300);
    vertical->setValue(200);
    const QPoint at(120, 80);
    // The image point under the pointer is taken from the viewport point plus the scroll offsets
    // set above.
    const TPoint before = f.window().canvas().toImage(at + QPoint(300, 200));
    wheel(f.scrollBox2()->viewport(), at, 120, Qt::ControlModifier);
    EXPECT_GT(f.zoom()->value(), 50);
    const TPoint after =
        f.window().canvas().toImage(at + QPoint(horizontal->value(), vertical->value()));
    // After zooming the same image point stays under the pointer to within one image pixel.
    EXPECT_NEAR(after.X, before.X, 1);
    EXPECT_NEAR(after.Y, before.Y, 1);
    wheel(f.scrollBox2()->viewport(), at, -120, Qt::ControlModifier);
    // One notch out after one notch in brings the zoom back exactly to 50.
    EXPECT_EQ(f.zoom()->value(), 50);
}

// The image pixel under the pointer stays under it, within a screen pixel, across any run of notches,
// with the wheel turned over the picture itself as a user turns it.
TEST(Wheel, CtrlWheelKeepsThePixelUnderThePointerOverManyNotches)
{
    struct Case {
        const char* name;
        QSize picture;
        int startZoom;
        std::vector<int> notches;
    };
    const std::vector<Case> cases{
        {"two in from 50 %", {3000, 2000}, 50, {120, 120}},
        {"in and out again", {3000, 2000}, 50, {120, 120, 120, -120, -120, -120}},
        {"out from 250 %", {1200, 900}, 250, {-120, -120, -120}},
        {"far in from a picture that fits", {448, 448}, 50, {120, 120, 120, 120, 120, 120}},
    };
    for (const Case& c : cases) {
        FolderFixture f(1, c.picture.width(), c.picture.height());
        f.window().resize(1334, 803);
        f.zoom()->setValue(c.startZoom);
        f.settle();
        QScrollBar* horizontal = f.scrollBox2()->horizontalScrollBar();
        QScrollBar* vertical = f.scrollBox2()->verticalScrollBar();
        // Scroll bars start midway so the view can move either way as the zoom changes.
        horizontal->setValue(horizontal->maximum() / 2);
        vertical->setValue(vertical->maximum() / 2);
        const QPoint at(210, 130);  // in the viewport
        // Image coordinates under the pointer: viewport point plus scroll offsets, minus the
        // canvas position inside the scroll area, divided by the ratio; at ratio 0.5 a canvas x of
        // 600 is image x 1200.
        const auto underPointer = [&] {
            const double r = f.window().canvas().ratio();
            const QPoint onCanvas = at + QPoint(horizontal->value(), vertical->value()) - f.window().canvas().pos();
            return QPointF(onCanvas) / r;
        };
        const QPointF start = underPointer();
        for (const int delta : c.notches) {
            QWidget& canvas = f.window().canvas();
            // The event goes to the canvas itself, at the same screen spot mapped from the
            // viewport.
            wheel(&canvas, canvas.mapFrom(f.scrollBox2()->viewport(), at), delta, Qt::ControlModifier);
            f.settle();
            const QPointF now = underPointer();
            // The tolerance is one screen pixel in image units plus half a pixel; at ratio 2 that
            // is 1.0 image pixel.
            const double screenPixel = 1.0 / f.window().canvas().ratio();
            EXPECT_NEAR(now.x(), start.x(), screenPixel + 0.5) << c.name << " at " << f.zoom()->value() << " %";
            EXPECT_NEAR(now.y(), start.y(), screenPixel + 0.5) << c.name << " at " << f.zoom()->value() << " %";
        }
    }
}
