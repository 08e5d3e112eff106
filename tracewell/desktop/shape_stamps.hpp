#pragma once
// What the canvas draws by the thousand (vertex and keypoint markers, polygon numbers, keypoint
// labels) is painted once into a small image, with the very calls that would draw it in place,
// and then copied to each place it goes. Shapes are drawn without antialiasing and text boxes are
// opaque, so the copy has the pixels of drawing in place, for a fraction of the time. Where that
// cannot hold (a device whose pixel ratio is not a whole number, a painter that scales, text
// whose ink leaves its box), the caller draws in place. Painters of several threads may share
// the stamps: the canvas paints a large area in bands at once.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

class QPainter;

namespace tracewell {

class ShapeStamps {
public:
    // Whether a stamp copied through `painter` gives the pixels of drawing in place: its device
    // has a whole-number pixel ratio and the painter moves by whole pixels only.
    static bool fits(const QPainter& painter);

    // A painted image and where its top left goes from the place it is copied to.
    struct Stamp {
        QImage image;  // null: drawn in place
        QPoint topLeft;
    };

    // Where a stamp's painting goes: `area` is the stamp. When `around` is larger, the painting
    // may reach beyond `area` within it, in `ink` over what is there, as text whose font reports
    // glyph boxes rounded out (most text said to reach beyond its box does not). The stamp is
    // then made on a surround far from `ink` and kept only when nothing beyond `area` moved: a
    // glyph's blend moves a pixel furthest from black and white, so where no surround moved no
    // background would.
    struct Reach {
        Reach(const QRect& exactly) : area(exactly), around(exactly) {}  // implicit: most stamps cover their area
        Reach(const QRect& area, const QRect& around, const QColor& ink) : area(area), around(around), ink(ink) {}
        QRect area;
        QRect around;
        QColor ink;
    };

    // What `paint` draws around the origin, to be copied with the origin at `at`. `key` names it:
    // the same for every call with this key. `reach` is asked once per key: where `paint` draws,
    // or nothing when a copy would not give its pixels. `opaque`: `paint` covers all of
    // its reach, so the stamp is made on the target's kind of image (text is blended as it would
    // be there). `fits(painter)` must hold. False when nothing was drawn: the caller draws in place.
    bool draw(QPainter& painter, QPoint at, const QString& key, bool opaque,
              const std::function<std::optional<Reach>()>& reach, const std::function<void(QPainter&)>& paint);

    // The same in two steps, for one stamp copied to many places: the stamp of `key` (its image
    // null when the caller draws in place), and its copy at `at`.
    Stamp find(const QPainter& painter, const QString& key, bool opaque,
               const std::function<std::optional<Reach>()>& reach, const std::function<void(QPainter&)>& paint);
    static void put(QPainter& painter, QPoint at, const Stamp& stamp);

private:
    struct Device {
        qreal pixelRatio = 0;
        int dotsPerMeterX = 0;
        int dotsPerMeterY = 0;
        bool operator==(const Device&) const = default;
    };
    static Device deviceOf(const QPainter& painter);
    static QImage::Format opaqueFormatOf(const QPainter& painter);
    QImage painted(const QRect& area, QImage::Format format, const QColor& surround,
                   const std::function<void(QPainter&)>& paint) const;
    Stamp make(const Reach& reach, QImage::Format format, const std::function<void(QPainter&)>& paint) const;

    std::mutex mutex_;  // over what follows
    Device device_;
    QHash<QString, Stamp> stamps_;
};

}  // namespace tracewell
