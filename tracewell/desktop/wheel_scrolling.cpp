/*
 * An event filter on a scroll area's viewport that consumes each wheel event, turning it into a
 * fixed vertical scroll or, with Ctrl, a zoom call.
 */
#include "desktop/wheel_scrolling.hpp"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace tracewell {

WheelLines::WheelLines(QAbstractScrollArea* area, Zoom zoom)
    : QObject(area), area_(area), viewport_(area->viewport()), zoom_(std::move(zoom))
{
    viewport_->installEventFilter(this);
}

bool WheelLines::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || watched != viewport_)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Falls back to pixelDelta for devices that report no angle.
    const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->pixelDelta().y();
    if (delta == 0)
        return true;  // a sideways wheel: horizontal scrolling is the scroll bar's
    if (wheel->modifiers() & Qt::ControlModifier) {
        if (zoom_)
            zoom_(wheel->position().toPoint(), delta);
        return true;
    }
    const int lines = QApplication::wheelScrollLines();
    if (lines < 1)
        return true;
    QScrollBar* bar = area_->verticalScrollBar();
    // Only the sign counts: +120 with 3 lines moves the bar up 24 pixels, and -5 moves it down 24.
    bar->setValue(bar->value() + (delta > 0 ? -1 : 1) * lines * wheelLinePixels);
    return true;
}

}  // namespace tracewell
