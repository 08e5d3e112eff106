#include "desktop/canvas_widget.hpp"

#include "desktop/canvas_overlay.hpp"
#include "desktop/picture_loading.hpp"
#include "geometry/rounding.hpp"
#include "model/workspace.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tracewell {

namespace {

constexpr int smallestSide = 20;  // a picture is never drawn with a side shorter than this

}  // namespace

CanvasWidget::CanvasWidget(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws)
{
    setObjectName("PaintBox1");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(0, 0);
}

void CanvasWidget::setZoomPercent(int percent)
{
    zoomPercent_ = std::clamp(percent, 1, 10000);
    fitToRatio();
    update();
}

void CanvasWidget::setActionMode(int mode)
{
    actionMode_ = mode;
    update();
}

void CanvasWidget::setShowPointClasses(bool on)
{
    showPointClasses_ = on;
    update();
}

void CanvasWidget::pictureChanged()
{
    picture_ = QImage();
    scaled_ = QPixmap();
    if (ws_.indexImage >= 0 && static_cast<std::size_t>(ws_.indexImage) < ws_.images.size()) {
        try {
            picture_ = loadPicture(ws_.directory / ws_.images[static_cast<std::size_t>(ws_.indexImage)]);
        } catch (...) {
            fitToRatio();
            update();
            throw;
        }
    }
    fitToRatio();
    update();
}

double CanvasWidget::ratio() const
{
    double r = zoomPercent_ / 100.0;
    const int w = picture_.width();
    const int h = picture_.height();
    if (w > 0 && h > 0 && (roundHalfEven(w * r) < smallestSide || roundHalfEven(h * r) < smallestSide))
        r = static_cast<double>(smallestSide) / std::min(w, h);
    return r;
}

TPoint CanvasWidget::toImage(QPoint canvasPos) const
{
    const double r = ratio();
    return {roundHalfEven(canvasPos.x() / r), roundHalfEven(canvasPos.y() / r)};
}

void CanvasWidget::fitToRatio()
{
    if (picture_.isNull() || ws_.indexImage < 0) {
        resize(0, 0);
        return;
    }
    const double r = ratio();
    resize(roundHalfEven(picture_.width() * r), roundHalfEven(picture_.height() * r));
}

const QPixmap& CanvasWidget::scaledPicture()
{
    if (scaled_.size() != size())
        scaled_ = QPixmap::fromImage(picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return scaled_;
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (ws_.indexImage < 0 || picture_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    const QRect exposed = event->rect();
    painter.drawPixmap(exposed, scaledPicture(), exposed);
    OverlayView view;
    view.ratio = ratio();
    view.actionMode = actionMode_;
    view.showPointClasses = showPointClasses_;
    view.font = font();
    view.fontColour = palette().color(QPalette::WindowText);
    paintOverlay(painter, ws_, view);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    emit pressed(toImage(event->position().toPoint()), event->button());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(toImage(event->position().toPoint()));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(toImage(event->position().toPoint()), event->button());
}

}  // namespace tracewell
