#include "desktop/canvas_widget.hpp"

#include "desktop/canvas_overlay.hpp"
#include "desktop/screen_image.hpp"
#include "editing/canvas_actions.hpp"
#include "io/drawing_ratio.hpp"
#include "io/image_size.hpp"
#include "model/workspace.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace tracewell {

CanvasWidget::CanvasWidget(Workspace& ws, const CanvasActions& actions, QWidget* parent)
    : QWidget(parent), ws_(ws), actions_(actions)
{
    setObjectName("PaintBox1");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(0, 0);
    // Called on the worker's thread: the picture is taken on this one.
    pictures_.setListener([this] { QMetaObject::invokeMethod(this, &CanvasWidget::pictureArrived, Qt::QueuedConnection); });
}

void CanvasWidget::setZoomPercent(int percent)
{
    zoomPercent_ = std::clamp(percent, 1, 10000);
    if (shownIndex_ >= 0) {
        try {
            takePicture();
        } catch (const std::exception&) {
            // The file went away since it was shown: the canvas goes blank, as a failed paint leaves it.
            imageSize_ = {};
            drawn_ = {};
            picture_ = QImage();
        }
    }
    fitToRatio();
    update();
}

void CanvasWidget::setShowPointClasses(bool on)
{
    showPointClasses_ = on;
    update();
}

void CanvasWidget::setLook(const ShapeLook& look)
{
    if (look == look_)
        return;
    look_ = look;
    update();
}

void CanvasWidget::setHover(const HoverMark& hover)
{
    if (hover == hover_)
        return;
    hover_ = hover;
    update();
}

QSize CanvasWidget::imageSize() const
{
    return {imageSize_.width, imageSize_.height};
}

void CanvasWidget::pictureChanged()
{
    shownIndex_ = -1;
    imageSize_ = {};
    drawn_ = {};
    picture_ = QImage();
    ++pictureSerial_;
    pictures_.setFolder(ws_.directory, ws_.images);
    if (ws_.indexImage >= 0 && static_cast<std::size_t>(ws_.indexImage) < ws_.images.size()) {
        const std::filesystem::path file = ws_.directory / ws_.images[static_cast<std::size_t>(ws_.indexImage)];
        try {
            // Only the header, here: the size sets the canvas and the mouse's mapping at once.
            imageSize_ = tracewell::imageSize(file);
            shownIndex_ = ws_.indexImage;
            takePicture();
        } catch (const std::exception& e) {
            shownIndex_ = -1;
            imageSize_ = {};
            fitToRatio();
            update();
            throw std::runtime_error("\"" + file.string() + "\" is not a readable image: " + e.what());
        }
    }
    fitToRatio();
    update();
}

void CanvasWidget::takePicture()
{
    std::optional<DrawnPicture> kept = pictures_.request(shownIndex_, zoomPercent_);
    if (!kept || (kept->preview && !picture_.isNull()))
        return;
    drawn_ = std::move(*kept);
    picture_ = screenImage(drawn_.picture);
    ++pictureSerial_;
}

void CanvasWidget::pictureArrived()
{
    if (shownIndex_ < 0 || shownIndex_ != ws_.indexImage)
        return;
    const bool firstPicture = picture_.isNull();
    try {
        takePicture();
    } catch (const std::exception& e) {
        shownIndex_ = -1;
        imageSize_ = {};
        drawn_ = {};
        picture_ = QImage();
        fitToRatio();
        // Only a switch to the image reports it, as when it was decoded at the switch.
        if (firstPicture)
            emit unreadable(QString::fromStdString(e.what()));
    }
    update();
}

double CanvasWidget::ratio() const
{
    return drawingRatio(zoomPercent_, imageSize_.width, imageSize_.height);
}

TPoint CanvasWidget::toImage(QPoint canvasPos) const
{
    // The mouse places whole pixels at every zoom: work made here stays in whole pixels, as every
    // reader of our files and the masks expect; values read from files keep their fractions.
    const double r = ratio();
    return {std::nearbyint(canvasPos.x() / r), std::nearbyint(canvasPos.y() / r)};
}

void CanvasWidget::fitToRatio()
{
    if (imageSize_.width <= 0 || imageSize_.height <= 0 || ws_.indexImage < 0) {
        resize(0, 0);
        return;
    }
    const double r = ratio();
    resize(drawnLength(imageSize_.width, r), drawnLength(imageSize_.height, r));
}

void CanvasWidget::drawPicture(QPainter& painter, const QRect& exposed) const
{
    if (picture_.isNull()) {
        painter.fillRect(exposed, palette().dark());  // the worker is decoding it
        return;
    }
    if (picture_.size() == size()) {
        // A zoom step makes here what is shown of its picture, and only that.
        drawn_.picture->make({exposed.left(), exposed.top(), exposed.right() + 1, exposed.bottom() + 1});
        painter.drawImage(exposed.topLeft(), picture_, exposed);
        return;
    }
    // Enlarged: only the source pixels under the exposed area are stretched, whole pixels each.
    const double sx = static_cast<double>(width()) / picture_.width();
    const double sy = static_cast<double>(height()) / picture_.height();
    const int left = std::max(0, static_cast<int>(std::floor(exposed.left() / sx)));
    const int top = std::max(0, static_cast<int>(std::floor(exposed.top() / sy)));
    const int right = std::min(picture_.width(), static_cast<int>(std::ceil((exposed.right() + 1) / sx)));
    const int bottom = std::min(picture_.height(), static_cast<int>(std::ceil((exposed.bottom() + 1) / sy)));
    drawn_.picture->make({left, top, right, bottom});  // a picture of another zoom shown meanwhile
    painter.save();
    painter.setClipRect(exposed);
    painter.drawImage(QRectF(left * sx, top * sy, (right - left) * sx, (bottom - top) * sy), picture_,
                      QRectF(left, top, right - left, bottom - top));
    painter.restore();
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (ws_.indexImage < 0 || imageSize_.width <= 0) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    OverlayView view;
    view.exposed = event->rect();
    view.ratio = ratio();
    view.actionMode = actions_.actionMode();
    view.showPointClasses = showPointClasses_;
    view.look = look_;
    view.font = font();
    view.fontColour = palette().color(QPalette::WindowText);
    layers_.paint(painter, ws_, view, pictureSerial_,
                  [this](QPainter& layer, const QRect& area) { drawPicture(layer, area); });
    paintHover(painter, ws_, view, hover_);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    pressedAt_ = event->position().toPoint();
    emit pressed(toImage(event->position().toPoint()), event->button());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(toImage(event->position().toPoint()));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit released(toImage(at), event->button(), (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance());
}

void CanvasWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit left();
}

}  // namespace tracewell
