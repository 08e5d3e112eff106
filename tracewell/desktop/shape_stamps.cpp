/*
 * Caches small pre-painted images of repeated canvas shapes and copies them into place instead of
 * repainting. find works under one mutex. It empties the cache when the device's pixel ratio or
 * logical resolution changes, or when the cache is full. Then, for each new key, it asks the
 * caller's reach once and builds the stamp through make and painted. A null stamp is cached too,
 * so a key that cannot be stamped is not retried.
 */
#include "desktop/shape_stamps.hpp"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <vector>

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
    // Only a scale equal to the ratio on both axes plus a translation passes. With ratio 2, dx 6
    // passes (3 logical pixels) but dx 5 fails.
    return whole(ratio) && t.type() <= QTransform::TxScale && t.m11() == ratio && t.m22() == ratio &&
           whole(t.dx() / ratio) && whole(t.dy() / ratio);
}

ShapeStamps::Device ShapeStamps::deviceOf(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    Device d;
    d.pixelRatio = device->devicePixelRatioF();
    // Logical DPI is turned into dots per metre: 96 / 0.0254 ≈ 3779.5, rounded to 3780. Each stamp
    // image is given this value so that it reports the target's resolution.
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

QImage ShapeStamps::painted(const QRect& area, QImage::Format format, const QColor& surround,
                           const std::function<void(QPainter&)>& paint) const
{
    // The image is sized in device pixels: a 10×6 area at ratio 2 becomes 20×12, painted in
    // logical units through the ratio.
    QImage image((QSizeF(area.size()) * device_.pixelRatio).toSize(), format);
    image.setDevicePixelRatio(device_.pixelRatio);
    image.setDotsPerMeterX(device_.dotsPerMeterX);
    image.setDotsPerMeterY(device_.dotsPerMeterY);
    image.fill(surround);
    QPainter onStamp(&image);
    // Shifting by the area's top left puts that corner at the image's origin, since paint draws
    // around the origin.
    onStamp.translate(-area.topLeft());
    paint(onStamp);
    onStamp.end();
    return image;
}

namespace {

// Whether every pixel of `image` outside `inside` is still `surround`.
bool untouchedAround(const QImage& image, const QRect& inside, QRgb surround)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != surround && !inside.contains(x, y))
                return false;
    }
    return true;
}

// The surrounds farthest from `ink` in every channel: one when each channel is black or white.
std::vector<QColor> surroundsFarFrom(const QColor& ink)
{
    const auto pure = [](int channel) { return channel == 0 || channel == 255; };
    if (pure(ink.red()) && pure(ink.green()) && pure(ink.blue()))
        return {QColor(255 - ink.red(), 255 - ink.green(), 255 - ink.blue())};
    return {QColor(Qt::black), QColor(Qt::white)};
}

}  // namespace

ShapeStamps::Stamp ShapeStamps::make(const Reach& reach, QImage::Format format,
                                     const std::function<void(QPainter&)>& paint) const
{
    // When nothing may reach beyond the area, the stamp is painted straight onto transparency with
    // no check.
    if (reach.around == reach.area)
        return {painted(reach.area, format, Qt::transparent, paint), reach.area.topLeft()};
    const qreal scale = device_.pixelRatio;
    // This is the area's place inside the larger image, in device pixels. An area at (2,3) of size
    // 4×4 within an around at (0,0), at ratio 2, gives (4,6) with size 8×8.
    const QRect inside((reach.area.topLeft() - reach.around.topLeft()) * scale, reach.area.size() * scale);
    QImage first;
    for (const QColor& surround : surroundsFarFrom(reach.ink)) {
        const QImage image = painted(reach.around, format, surround, paint);
        // A pixel changed outside the area on any surround means a copy would not match drawing in
        // place, so an empty stamp sends the caller back to drawing in place.
        if (!untouchedAround(image, inside, surround.rgba()))
            return {};
        if (first.isNull())
            first = image;
    }
    // Only the area is kept, cut from the first surround's image; the margin around it is dropped.
    QImage stamp = first.copy(inside);
    stamp.setDevicePixelRatio(scale);
    return {stamp, reach.area.topLeft()};
}

ShapeStamps::Stamp ShapeStamps::find(const QPainter& painter, const QString& key, bool opaque,
                                     const std::function<std::optional<Reach>()>& reach,
                                     const std::function<void(QPainter&)>& paint)
{
    const std::lock_guard lock(mutex_);
    const Device device = deviceOf(painter);
    if (!(device == device_) || stamps_.size() >= maxStamps) {
        stamps_.clear();
        device_ = device;
    }
    const QImage::Format format = opaque ? opaqueFormatOf(painter) : QImage::Format_ARGB32_Premultiplied;
    // The format leads the key, so stamps of the same shape made for an RGB32 target and for an
    // alpha target are kept apart.
    const QString stampKey = QString::number(format) + QLatin1Char(' ') + key;
    auto found = stamps_.constFind(stampKey);
    if (found == stamps_.constEnd()) {
        const std::optional<Reach> area = reach();
        found = stamps_.insert(stampKey, area ? make(*area, format, paint) : Stamp{});
    }
    return *found;
}

void ShapeStamps::put(QPainter& painter, QPoint at, const Stamp& stamp)
{
    painter.drawImage(at + stamp.topLeft, stamp.image);
}

bool ShapeStamps::draw(QPainter& painter, QPoint at, const QString& key, bool opaque,
                       const std::function<std::optional<Reach>()>& reach, const std::function<void(QPainter&)>& paint)
{
    const Stamp stamp = find(painter, key, opaque, reach, paint);
    if (stamp.image.isNull())
        return false;
    put(painter, at, stamp);
    return true;
}

}  // namespace tracewell
