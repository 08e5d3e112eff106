/*
 * Keeps the canvas as its child at an offset and sizes itself to that offset, the canvas and
 * trailing room, so that a scroll area can reach any top left `place` asks for. `place` works out
 * each axis apart, moves the canvas and returns the scroll; `fit` then resizes, and the event
 * filter reruns it on each canvas resize.
 */
#include "desktop/canvas_stage.hpp"

#include <QEvent>

#include <algorithm>

namespace tracewell {

namespace {

// One axis of `place`: the canvas's offset on the stage, the room after it, and the scroll value.
struct AxisPlace {
    int offset = 0;
    int trailing = 0;
    int scroll = 0;
};

// A start at or after 0 becomes padding before the canvas with no scroll; a negative start scrolls
// into it. E.g. start -50, canvas 400, viewport 600: scroll 50, room 50+600-400 = 250, stage 650,
// whose largest scroll 650-600 = 50 reaches.
AxisPlace placeOnAxis(int canvasStart, int canvasLength, int viewportLength)
{
    if (canvasStart >= 0)
        return {canvasStart, 0, 0};
    const int scroll = -canvasStart;
    return {0, std::max(0, scroll + viewportLength - canvasLength), scroll};
}

}  // namespace

CanvasStage::CanvasStage(QWidget* canvas) : canvas_(canvas)
{
    setObjectName("CanvasStage");
    canvas_->setParent(this);
    canvas_->move(0, 0);
    canvas_->installEventFilter(this);
    fit();
}

void CanvasStage::reset()
{
    canvas_->move(0, 0);
    trailing_ = {};
    fit();
}

QPoint CanvasStage::place(QPoint canvasTopLeft, QSize viewport)
{
    const AxisPlace x = placeOnAxis(canvasTopLeft.x(), canvas_->width(), viewport.width());
    const AxisPlace y = placeOnAxis(canvasTopLeft.y(), canvas_->height(), viewport.height());
    canvas_->move(x.offset, y.offset);
    trailing_ = {x.trailing, y.trailing};
    fit();
    return {x.scroll, y.scroll};
}

bool CanvasStage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas_ && event->type() == QEvent::Resize)
        fit();
    return QWidget::eventFilter(watched, event);
}

void CanvasStage::fit()
{
    const QPoint offset = canvas_->pos();
    resize(offset.x() + canvas_->width() + trailing_.width(), offset.y() + canvas_->height() + trailing_.height());
}

}  // namespace tracewell
