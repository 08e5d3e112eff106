/*
 * Checks the command area's buttons at two window sizes. At 1000 by 700, each one can be scrolled
 * whole into the scroll area's viewport. At 1920 by 1080, each lies inside the window and no two
 * overlap.
 */
#include "window_fixture.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Collects the named buttons whose direct parent is Panel1. findChildren searches recursively, so
// the parent check drops buttons nested deeper inside Panel1, and unnamed buttons are skipped.
QList<QWidget*> controlsOf(MainWindow& window)
{
    QList<QWidget*> controls;
    for (QAbstractButton* button : window.findChild<QWidget*>("Panel1")->findChildren<QAbstractButton*>())
        if (!button->objectName().isEmpty() && button->parentWidget()->objectName() == "Panel1")
            controls << button;
    return controls;
}

}  // namespace

TEST(CommandArea, EveryControlCanBeReachedInASmallWindowAndNoneOverlapInALargeOne)
{
    WindowFixture f;
    f.show();
    f.window().resize(1000, 700);
    f.settle();
    QApplication::processEvents();
    auto* area = f.window().findChild<QScrollArea*>("CommandArea");
    const QRect windowRect = f.window().rect();
    const QList<QWidget*> controls = controlsOf(f.window());
    // A floor on the count, so an empty or shrunken list cannot let both loops pass without
    // checking anything.
    ASSERT_GT(controls.size(), 25);
    for (QWidget* control : controls) {
        // With zero margins the control is scrolled just far enough to be whole in the viewport,
        // and settle lets the scroll take effect before the geometry is read.
        area->ensureWidgetVisible(control, 0, 0);
        f.settle();
        const QRect onWindow(control->mapTo(&f.window(), QPoint(0, 0)), control->size());
        // The viewport in window coordinates: the part of the area actually on screen.
        const QRect visible(area->viewport()->mapTo(&f.window(), QPoint(0, 0)), area->viewport()->size());
        EXPECT_TRUE(windowRect.contains(onWindow)) << control->objectName().toStdString();
        EXPECT_TRUE(visible.contains(onWindow)) << control->objectName().toStdString();
    }

    f.window().resize(1920, 1080);
    f.settle();
    QApplication::processEvents();
    for (QWidget* control : controls) {
        const QRect onWindow(control->mapTo(&f.window(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(f.window().rect().contains(onWindow)) << control->objectName().toStdString();
        for (QWidget* other : controls) {
            if (other != control) {
                // geometry() is in parent coordinates, and every control has Panel1 as its parent,
                // so these rectangles can be compared. Each pair is checked twice, once from each
                // side.
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << control->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
            }
        }
    }
}
