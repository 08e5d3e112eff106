/*
 * Draws a polyline of image points on a transparent child widget laid over the canvas. Points are
 * converted to canvas pixels with the canvas's ratio at paint time, so a zoom needs only a
 * repaint. An event filter on the canvas keeps the overlay the canvas's size. show repaints only
 * the bounding boxes of the old and new paths.
 */
#include "desktop/live_path_overlay.hpp"

#include "desktop/canvas_overlay.hpp"
#include "desktop/canvas_widget.hpp"

#include <QEvent>
#include <QPainter>
#include <QPolygonF>

#include <utility>

namespace tracewell {

LivePathOverlay::LivePathOverlay(CanvasWidget& canvas) : QWidget(&canvas), canvas_(canvas)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(canvas.size());
    canvas.installEventFilter(this);  // follows the canvas's size
}

bool LivePathOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &canvas_ && event->type() == QEvent::Resize)
        resize(canvas_.size());
    return QWidget::eventFilter(watched, event);
}

QRect LivePathOverlay::shownArea() const
{
    QRectF area;
    const double r = canvas_.ratio();
    for (const TPoint& p : path_)
        area |= QRectF(toCanvas(p, r), QSizeF(1, 1));
    // Each point adds a 1x1 box. The 3-pixel margin covers the 3-pixel white pen and its
    // antialiased edge.
    return area.toAlignedRect().adjusted(-3, -3, 3, 3);
}

void LivePathOverlay::show(std::vector<TPoint> path)
{
    if (path == path_)
        return;
    // Only the old and the new path's areas are painted again, not the whole canvas.
    update(shownArea());
    path_ = std::move(path);
    update(shownArea());
}

void LivePathOverlay::paintEvent(QPaintEvent*)
{
    // A single point or none draws nothing.
    if (path_.size() < 2)
        return;
    const double r = canvas_.ratio();
    QPolygonF line;
    for (const TPoint& p : path_)
        line << QPointF(toCanvas(p, r));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A wide, half-transparent white stroke under a thin blue one keeps the line visible on both
    // dark and light pixels.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3));
    painter.drawPolyline(line);
    painter.setPen(QPen(QColor(0, 200, 255), 1.5));
    painter.drawPolyline(line);
}

}  // namespace tracewell
