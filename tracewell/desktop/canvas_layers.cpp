#include "desktop/canvas_layers.hpp"

#include "model/workspace.hpp"

#include <QPainter>
#include <QPaintDevice>

namespace tracewell {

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

void CanvasLayers::paint(QPainter& painter, const Workspace& ws, const OverlayView& view, quint64 picture,
                         const std::function<void(QPainter&, const QRect&)>& drawPicture)
{
    const PaintTarget target{view.exposed, &stamps_};
    const QRect exposed = view.exposed;
    const auto image = static_cast<std::size_t>(ws.indexImage);
    const auto& polygons = ws.imagesContent[image].polygones;
    const auto& points = ws.pointsImages[image].points;
    const auto& rectangles = ws.rectangles[image].rectangles;

    PolygonsPaint below = polygonsPaint(ws, view);
    if (!below_.area.contains(exposed) || picture != picture_ || !(below == belowInput_) || polygons != polygons_) {
        remake(below_, painter, exposed, QImage::Format_RGB32);
        QPainter layer(&below_.image);
        layer.translate(-exposed.topLeft());
        drawPicture(layer, exposed);
        paintStoredPolygons(layer, polygons, below, target);
        picture_ = picture;
        belowInput_ = std::move(below);
        polygons_ = polygons;
    }
    painter.drawImage(below_.area.topLeft(), below_.image);

    paintConstruction(painter, ws, view);

    AbovePaint above = abovePaint(ws, view);
    if (!above_.area.contains(exposed) || !(above == aboveInput_) || points != points_ || rectangles != rectangles_) {
        remake(above_, painter, exposed, QImage::Format_ARGB32_Premultiplied);
        above_.image.fill(Qt::transparent);
        QPainter layer(&above_.image);
        layer.translate(-exposed.topLeft());
        paintAboveConstruction(layer, points, rectangles, above, target);
        aboveInput_ = std::move(above);
        points_ = points;
        rectangles_ = rectangles;
    }
    painter.drawImage(above_.area.topLeft(), above_.image);
}

}  // namespace tracewell
