#include "desktop/canvas_layers.hpp"

#include "editing/editing_context.hpp"
#include "model/workspace.hpp"

#include <QPainter>
#include <QPaintDevice>

namespace tracewell {

CanvasLayers::BelowState CanvasLayers::belowState(const Workspace& ws, const OverlayView& view, quint64 picture)
{
    BelowState state;
    state.picture = picture;
    state.ratio = view.ratio;
    if (view.actionMode == SelectPolygon)
        state.selected = ws.polygoneSelected;
    if (view.actionMode == EditPolygon) {
        state.dragged = ws.polygoneChanged;
        state.draggedPoint = ws.pointChanged;
        state.ch = ws.ch;
    }
    state.highlightedClass = ws.classe_polygones_selected;
    state.font = view.font;
    state.look = view.look;
    return state;
}

CanvasLayers::AboveState CanvasLayers::aboveState(const Workspace& ws, const OverlayView& view)
{
    AboveState state;
    state.ratio = view.ratio;
    if (view.actionMode == SelectPoint)
        state.selectedPoint = ws.pointselected;
    if (view.actionMode == SelectRectangle)
        state.selectedRectangle = ws.rectangleselected;
    state.highlightedPointClass = ws.classe_points_selected;
    state.highlightedRectangleClass = ws.classe_rectangles_selected;
    state.firstCorner = ws.rectangle_.topleft;
    state.showPointClasses = view.showPointClasses;
    state.textColour = textColourAfterPolygons(ws, view);
    state.font = view.font;
    state.look = view.look;
    return state;
}

// A layer as sharp as the painter's device and with its resolution, so text has the same size.
// The layer's former image is painted over when it has that size: a new one of some megabytes
// costs more than painting it.
void CanvasLayers::remake(Layer& layer, const QPainter& painter, const QRect& area, QImage::Format format)
{
    const QPaintDevice* device = painter.device();
    const qreal scale = device->devicePixelRatioF();
    const QSize pixels = (QSizeF(area.size()) * scale).toSize();
    layer.area = area;
    if (layer.image.size() != pixels || layer.image.format() != format)
        layer.image = QImage(pixels, format);
    layer.image.setDevicePixelRatio(scale);
    layer.image.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
    layer.image.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
}

void CanvasLayers::paint(QPainter& painter, const Workspace& ws, const OverlayView& shownView, quint64 picture,
                         const std::function<void(QPainter&, const QRect&)>& drawPicture)
{
    OverlayView view = shownView;
    view.stamps = &stamps_;
    const QRect exposed = view.exposed;
    const auto image = static_cast<std::size_t>(ws.indexImage);
    const auto& polygons = ws.imagesContent[image].polygones;
    const auto& points = ws.pointsImages[image].points;
    const auto& rectangles = ws.rectangles[image].rectangles;

    const BelowState below = belowState(ws, view, picture);
    if (!below_.area.contains(exposed) || !(below == belowState_) || polygons != polygons_) {
        remake(below_, painter, exposed, QImage::Format_RGB32);
        QPainter layer(&below_.image);
        layer.translate(-exposed.topLeft());
        drawPicture(layer, exposed);
        paintStoredPolygons(layer, ws, view);
        belowState_ = below;
        polygons_ = polygons;
    }
    painter.drawImage(below_.area.topLeft(), below_.image);

    paintConstruction(painter, ws, view);

    const AboveState above = aboveState(ws, view);
    if (!above_.area.contains(exposed) || !(above == aboveState_) || points != points_ || rectangles != rectangles_) {
        remake(above_, painter, exposed, QImage::Format_ARGB32_Premultiplied);
        above_.image.fill(Qt::transparent);
        QPainter layer(&above_.image);
        layer.translate(-exposed.topLeft());
        paintAboveConstruction(layer, ws, view);
        aboveState_ = above;
        points_ = points;
        rectangles_ = rectangles;
    }
    painter.drawImage(above_.area.topLeft(), above_.image);
}

}  // namespace tracewell
