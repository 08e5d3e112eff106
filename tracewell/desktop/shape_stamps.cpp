#include "desktop/shape_stamps.hpp"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace tracewell {

namespace {

// Enough for every number and label of a large image; past it the stamps are made again.
constexpr qsizetype maxStamps = 20000;

bool whole(qreal v)
{
    return v == std::round(v);
}

}  // namespace

bool ShapeStamps::fits(const QPainter& painter)
{
    // Device pixels are logical ones times the ratio: the painter may add a move of whole logical pixels.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform t = painter.deviceTransform();
    return whole(ratio) && t.type() <= QTransform::TxScale && t.m11() == ratio && t.m22() == ratio &&
           whole(t.dx() / ratio) && whole(t.dy() / ratio);
}

ShapeStamps::Device ShapeStamps::deviceOf(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    Device d;
    d.pixelRatio = device->devicePixelRatioF();
    d.dotsPerMeterX = qRound(device->logicalDpiX() / 0.0254);
    d.dotsPerMeterY = qRound(device->logicalDpiY() / 0.0254);
    return d;
}

// The raster engine renders glyphs one way on opaque images and another on the rest.
QImage::Format ShapeStamps::opaqueFormatOf(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const auto* image = device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
    return image != nullptr && !image->hasAlphaChannel() ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

ShapeStamps::Stamp ShapeStamps::make(const QRect& reach, QImage::Format format,
                                     const std::function<void(QPainter&)>& paint) const
{
    QImage image((QSizeF(reach.size()) * device_.pixelRatio).toSize(), format);
    image.setDevicePixelRatio(device_.pixelRatio);
    image.setDotsPerMeterX(device_.dotsPerMeterX);
    image.setDotsPerMeterY(device_.dotsPerMeterY);
    image.fill(Qt::transparent);
    QPainter onStamp(&image);
    onStamp.translate(-reach.topLeft());
    paint(onStamp);
    onStamp.end();
    return {image, reach.topLeft()};
}

ShapeStamps::Stamp ShapeStamps::find(const QPainter& painter, const QString& key, bool opaque,
                                     const std::function<std::optional<QRect>()>& reach,
                                     const std::function<void(QPainter&)>& paint)
{
    const std::lock_guard lock(mutex_);
    const Device device = deviceOf(painter);
    if (!(device == device_) || stamps_.size() >= maxStamps) {
        stamps_.clear();
        device_ = device;
    }
    const QImage::Format format = opaque ? opaqueFormatOf(painter) : QImage::Format_ARGB32_Premultiplied;
    const QString stampKey = QString::number(format) + QLatin1Char(' ') + key;
    auto found = stamps_.constFind(stampKey);
    if (found == stamps_.constEnd()) {
        const std::optional<QRect> area = reach();
        found = stamps_.insert(stampKey, area ? make(*area, format, paint) : Stamp{});
    }
    return *found;
}

void ShapeStamps::put(QPainter& painter, QPoint at, const Stamp& stamp)
{
    painter.drawImage(at + stamp.topLeft, stamp.image);
}

bool ShapeStamps::staysWithin(const QPainter& painter, const QRect& area, const QRect& around,
                              const std::function<void(QPainter&)>& paint)
{
    const Device device = deviceOf(painter);
    const QImage::Format format = opaqueFormatOf(painter);
    const QRect inside((area.topLeft() - around.topLeft()) * device.pixelRatio, area.size() * device.pixelRatio);
    for (const QColor& background : {QColor(Qt::black), QColor(Qt::white)}) {
        QImage image((QSizeF(around.size()) * device.pixelRatio).toSize(), format);
        image.setDevicePixelRatio(device.pixelRatio);
        image.setDotsPerMeterX(device.dotsPerMeterX);
        image.setDotsPerMeterY(device.dotsPerMeterY);
        image.fill(background);
        QPainter on(&image);
        on.translate(-around.topLeft());
        paint(on);
        on.end();
        const QRgb unchanged = background.rgba();
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (row[x] != unchanged && !inside.contains(x, y))
                    return false;
        }
    }
    return true;
}

bool ShapeStamps::draw(QPainter& painter, QPoint at, const QString& key, bool opaque,
                       const std::function<std::optional<QRect>()>& reach, const std::function<void(QPainter&)>& paint)
{
    const Stamp stamp = find(painter, key, opaque, reach, paint);
    if (stamp.image.isNull())
        return false;
    put(painter, at, stamp);
    return true;
}

}  // namespace tracewell
