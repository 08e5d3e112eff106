#pragma once
// A large area of a layer painted in horizontal bands at once, one per core: after a zoom step
// every visible shape is drawn again, and thousands of them take one core tens of milliseconds.
// Each band is painted as the whole would be, moved by whole rows, so the pixels are the same.

#include <QImage>
#include <QRect>
#include <QThreadPool>

#include <functional>

class QPainter;

namespace tracewell {

class BandPainting {
public:
    BandPainting();

    // Paints `area` (in the layer's logical pixels, the image's top left at the area's) by calling
    // `paint` with a painter on each band and the band; the calls overlap on several threads when
    // the area is tall enough to be worth it. Returns when every band is painted; an exception
    // thrown by a band is thrown again here.
    void paint(QImage& layer, const QRect& area, const std::function<void(QPainter&, const QRect&)>& paint);

private:
    QThreadPool helpers_;  // their threads stay: each keeps the fonts it loaded
};

}  // namespace tracewell
