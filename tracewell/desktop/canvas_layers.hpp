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
    // Everything the lower layer's pixels depend on, besides the polygons.
    struct BelowState {
        quint64 picture = 0;  // which picture: the canvas counts the pictures it loads
        double ratio = 0;
        int selected = -1;     // in mode 2
        int dragged = -1;      // polygon, in mode 1
        int draggedPoint = -1;
        TPoint ch;
        std::string highlightedClass;
        QFont font;
        ShapeLook look;
        bool operator==(const BelowState&) const = default;
    };
    struct AboveState {
        double ratio = 0;
        int selectedPoint = -1;      // in mode 4
        int selectedRectangle = -1;  // in mode 6
        std::string highlightedPointClass;
        std::string highlightedRectangleClass;
        TPoint firstCorner;
        bool showPointClasses = false;
        QColor textColour;
        QFont font;
        ShapeLook look;
        bool operator==(const AboveState&) const = default;
    };
    struct Layer {
        QRect area;
        QImage image;
    };

    static BelowState belowState(const Workspace& ws, const OverlayView& view, quint64 picture);
    static AboveState aboveState(const Workspace& ws, const OverlayView& view);
    static void remake(Layer& layer, const QPainter& painter, const QRect& area, QImage::Format format);

    Layer below_;
    BelowState belowState_;
    std::vector<tpolygon> polygons_;
    Layer above_;
    AboveState aboveState_;
    std::vector<tpoint_> points_;
    std::vector<trectangle> rectangles_;
    ShapeStamps stamps_;  // markers, numbers and labels, kept from one paint and one image to the next
};

}  // namespace tracewell
