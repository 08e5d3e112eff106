#include "desktop/wheel_scrolling.hpp"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

void wheel(QWidget* viewport, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

}  // namespace

// A notch scrolls the system's lines, 8 pixels each; Ctrl turns it into a zoom. The area then goes
// with the filter on its viewport: the viewport's last events reach the filter while the area is
// half destroyed, which must not touch the area (the sanitizer build checks it).
TEST(WheelLines, ANotchScrollsLinesCtrlZoomsAndTheAreaGoesCleanly)
{
    auto* area = new QScrollArea;
    auto* content = new QWidget;
    content->resize(100, 5000);
    area->setWidget(content);
    area->resize(100, 100);
    int zooms = 0;
    new WheelLines(area, [&zooms](QPoint, int delta) { zooms += delta; });
    area->show();

    wheel(area->viewport(), -120);
    EXPECT_EQ(area->verticalScrollBar()->value(), QApplication::wheelScrollLines() * wheelLinePixels);
    wheel(area->viewport(), 120, Qt::ControlModifier);
    EXPECT_EQ(zooms, 120);
    EXPECT_EQ(area->verticalScrollBar()->value(), QApplication::wheelScrollLines() * wheelLinePixels);

    delete area;
}
