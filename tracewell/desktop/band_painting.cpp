#include "desktop/band_painting.hpp"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace tracewell {

namespace {

constexpr int maxBands = 4;
// Below this many rows a band costs more to hand over than it saves.
constexpr int minBandRows = 64;

// The rows `band` of `layer`, on the layer's own pixels.
QImage bandOf(QImage& layer, uchar* bits, const QRect& area, const QRect& band)
{
    const int scale = static_cast<int>(layer.devicePixelRatio());
    const int firstRow = (band.top() - area.top()) * scale;
    QImage view(bits + static_cast<qsizetype>(firstRow) * layer.bytesPerLine(), layer.width(), band.height() * scale,
                layer.bytesPerLine(), layer.format());
    view.setDevicePixelRatio(layer.devicePixelRatio());
    view.setDotsPerMeterX(layer.dotsPerMeterX());
    view.setDotsPerMeterY(layer.dotsPerMeterY());
    return view;
}

}  // namespace

BandPainting::BandPainting()
{
    helpers_.setMaxThreadCount(std::max(1, std::min(maxBands, QThread::idealThreadCount()) - 1));
    helpers_.setExpiryTimeout(-1);
}

void BandPainting::paint(QImage& layer, const QRect& area, const std::function<void(QPainter&, const QRect&)>& paint)
{
    const qreal scale = layer.devicePixelRatio();
    const int bands = scale == std::round(scale)
                          ? std::clamp(area.height() / minBandRows, 1, helpers_.maxThreadCount() + 1)
                          : 1;  // a band of a fractional ratio would not start on a whole row
    if (bands == 1) {
        QPainter painter(&layer);
        painter.translate(-area.topLeft());
        paint(painter, area);
        return;
    }
    uchar* bits = layer.bits();  // the layer's own pixels from here, shared with no other image
    std::vector<QRect> parts;
    for (int i = 0; i < bands; ++i) {
        const int top = area.top() + area.height() * i / bands;
        const int bottom = area.top() + area.height() * (i + 1) / bands;
        parts.emplace_back(area.left(), top, area.width(), bottom - top);
    }
    std::vector<std::exception_ptr> failures(parts.size());
    const auto paintBand = [&](std::size_t i) {
        try {
            QImage view = bandOf(layer, bits, area, parts[i]);
            QPainter painter(&view);
            painter.translate(-parts[i].topLeft());
            paint(painter, parts[i]);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    for (std::size_t i = 1; i < parts.size(); ++i)
        helpers_.start([&paintBand, i] { paintBand(i); });
    paintBand(0);
    helpers_.waitForDone();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

}  // namespace tracewell
