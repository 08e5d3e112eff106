#pragma once
// What a mouse move leaves unchanged is painted once and kept: the picture with the stored
// polygons, under the shape being built, and the keypoints and rectangles over it. A layer is
// painted again only when what it shows changed or an area outside it is exposed, so a mouse move
// redraws the shape being built, not the photo. While a vertex is dragged, what the drag leaves
// in place is kept too, and a move draws only the dragged vertex's edges and what lies over them.

#include "desktop/band_painting.hpp"
#include "desktop/canvas_overlay.hpp"
#include "desktop/number_anchors.hpp"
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
    // Paints the exposed area; `picture` tells the pictures apart, `drawPicture` paints its part of
    // an area, for the bands of a large one on several threads at once.
    void paint(QPainter& painter, const Workspace& ws, const OverlayView& view, quint64 picture,
               const std::function<void(QPainter&, const QRect&)>& drawPicture);

private:
    struct Layer {
        QRect area;
        QImage image;
    };

    static void remake(Layer& layer, const QPainter& painter, const QRect& area, QImage::Format format);
    // Takes the current polygons when they differ from the ones kept (copied only then).
    void follow(const std::vector<tpolygon>& polygons);
    // The still layers of a drag of `input`, unless kept already for `area`.
    void paintStill(const QPainter& painter, const QRect& area, quint64 picture, const PolygonsPaint& input,
                    const PaintTarget& target, const std::function<void(QPainter&, const QRect&)>& drawPicture);
    // The lower layer during a drag of `input`: what moves over the still layers.
    void paintDragged(const QPainter& painter, const PolygonsPaint& input);

    std::vector<tpolygon> polygons_;  // the stored polygons the layers were drawn from
    quint64 polygonsSerial_ = 0;      // counts the changes of polygons_
    NumberAnchors anchors_;           // of polygons_

    // The lower layer: the picture, the stored polygons; what each layer was drawn from.
    Layer below_;
    quint64 picture_ = 0;  // which picture: the canvas counts the pictures it loads
    PolygonsPaint belowInput_;
    quint64 belowPolygons_ = 0;  // polygonsSerial_ when drawn
    quint64 belowStill_ = 0;     // stillSerial_ it was drawn over; 0: drawn whole

    // What a vertex drag leaves in place while it lasts: the picture with the polygons before the
    // dragged one, and on a layer of its own the dragged polygon's outline away from the vertex,
    // which goes over the fill that moves with the vertex.
    Layer still_;
    Layer stillFilled_;  // with the dragged polygon's fill, vertex in place, when the look fills
    Layer stillOutline_;
    quint64 stillPicture_ = 0;
    PolygonsPaint stillInput_;
    quint64 stillPolygons_ = 0;
    quint64 stillSerial_ = 0;  // counts the still layers drawn

    Layer above_;
    AbovePaint aboveInput_;
    std::vector<tpoint_> points_;
    std::vector<trectangle> rectangles_;
    ShapeStamps stamps_;  // markers, numbers and labels, kept from one paint and one image to the next
    BandPainting bands_;  // the lower layer drawn whole, on every core
};

}  // namespace tracewell
