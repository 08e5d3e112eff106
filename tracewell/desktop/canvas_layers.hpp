#pragma once
// What a mouse move leaves unchanged is painted once and kept: the picture with the stored
// polygons, under the shape being built, and the keypoints and rectangles over it. A layer is
// painted again only when what it shows changed or an area outside it is exposed, so a mouse move
// redraws the shape being built, not the photo.

#include "desktop/canvas_overlay.hpp"
#include "desktop/shape_stamps.hpp"
#include "model/annotations.hpp"

#include <QFont>
#include <QImage>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

namespace tracewell {

struct Workspace;

class CanvasLayers {
public:
    // Paints the exposed area; `picture` tells the pictures apart, `drawPicture` paints its part of an area.
    void paint(QPainter& painter, const Workspace& ws, const OverlayView& view, quint64 picture,
               const std::function<void(QPainter&, const QRect&)>& drawPicture);

private:
    struct Layer {
        QRect area;
        QImage image;
    };

    static void remake(Layer& layer, const QPainter& painter, const QRect& area, QImage::Format format);

    // What each layer was last drawn from: the painters' input, the shapes and, below, the picture.
    Layer below_;
    quint64 picture_ = 0;  // which picture: the canvas counts the pictures it loads
    PolygonsPaint belowInput_;
    std::vector<tpolygon> polygons_;
    Layer above_;
    AbovePaint aboveInput_;
    std::vector<tpoint_> points_;
    std::vector<trectangle> rectangles_;
    ShapeStamps stamps_;  // markers, numbers and labels, kept from one paint and one image to the next
};

}  // namespace tracewell
