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

void CanvasLayers::follow(const std::vector<tpolygon>& polygons)
{
    if (polygons == polygons_)
        return;
    polygons_ = polygons;
    ++polygonsSerial_;
    anchors_.clear();
}

namespace {

bool fills(const PolygonsPaint& input)
{
    return input.look.fillPolygons && input.look.classColours;
}

// The vertex `j` of the dragged polygon, round the ring.
TPoint draggedPolygonVertex(const std::vector<tpolygon>& polygons, const PolygonsPaint& input, int j)
{
    const auto& points = polygons[static_cast<std::size_t>(input.dragged)].points;
    const auto count = static_cast<int>(points.size());
    return points[static_cast<std::size_t>((j + count) % count)];
}

// Where the fill of the dragged polygon may differ from its fill with the vertex in place: the
// box of the vertex's two neighbours and both of its places. Beside that box, in any row, the
// two edges through either place cross it as often, odd or even, before a pixel.
QRect fillChange(const std::vector<tpolygon>& polygons, const PolygonsPaint& input)
{
    const double r = input.ratio;
    const QPoint before = toCanvas(draggedPolygonVertex(polygons, input, input.draggedVertex - 1), r);
    const QPoint stored = toCanvas(draggedPolygonVertex(polygons, input, input.draggedVertex), r);
    const QPoint after = toCanvas(draggedPolygonVertex(polygons, input, input.draggedVertex + 1), r);
    const QPoint moved = toCanvas(input.ch, r);
    const QRect box = QRect(before, stored).normalized().united(QRect(after, moved).normalized());
    return box.adjusted(-2, -2, 2, 2);
}

}  // namespace

void CanvasLayers::paintStill(const QPainter& painter, const QRect& area, quint64 picture, const PolygonsPaint& input,
                              const PaintTarget& target, const std::function<void(QPainter&, const QRect&)>& drawPicture)
{
    // What stays is drawn with the vertex in its stored place, wherever it is dragged.
    PolygonsPaint still = input;
    still.ch = draggedPolygonVertex(polygons_, input, input.draggedVertex);
    if (still_.area.contains(area) && picture == stillPicture_ && still == stillInput_ && polygonsSerial_ == stillPolygons_)
        return;
    remake(still_, painter, area, QImage::Format_RGB32);
    QPainter layer(&still_.image);
    layer.translate(-area.topLeft());
    drawPicture(layer, area);
    paintStoredPolygons(layer, polygons_, still, target, PolygonsPart::Before);
    layer.end();
    if (fills(still)) {
        stillFilled_.area = area;
        stillFilled_.image = still_.image;
        QPainter filled(&stillFilled_.image);
        filled.translate(-area.topLeft());
        paintStoredPolygons(filled, polygons_, still, target, PolygonsPart::DraggedFill);
    }
    remake(stillOutline_, painter, area, QImage::Format_ARGB32_Premultiplied);
    stillOutline_.image.fill(Qt::transparent);
    QPainter outline(&stillOutline_.image);
    outline.translate(-area.topLeft());
    paintStoredPolygons(outline, polygons_, still, target, PolygonsPart::StillOutline);
    stillPicture_ = picture;
    stillInput_ = std::move(still);
    stillPolygons_ = polygonsSerial_;
    ++stillSerial_;
}

void CanvasLayers::paintDragged(const QPainter& painter, const PolygonsPaint& input)
{
    // Drawn over a copy of the still layer, on its area: the pixels of drawing it whole there.
    const QRect area = still_.area;
    below_.area = area;
    below_.image = fills(input) ? stillFilled_.image : still_.image;
    QPainter layer(&below_.image);
    layer.translate(-area.topLeft());
    const PaintTarget onBelow{area, &stamps_, &anchors_};
    if (fills(input)) {
        // The fill again where the vertex changed it, from the layer without fill there: a fill
        // of a polygon of many vertices over the whole area costs too much to follow the mouse.
        const QRect changed = fillChange(polygons_, input).intersected(area);
        if (!changed.isEmpty()) {
            Layer piece;
            remake(piece, painter, changed, QImage::Format_RGB32);
            QPainter onPiece(&piece.image);
            onPiece.translate(-changed.topLeft());
            onPiece.drawImage(area.topLeft(), still_.image);
            paintStoredPolygons(onPiece, polygons_, input, {changed, &stamps_, &anchors_}, PolygonsPart::DraggedFill);
            onPiece.end();
            layer.drawImage(changed.topLeft(), piece.image);
        }
    }
    layer.drawImage(area.topLeft(), stillOutline_.image);
    paintStoredPolygons(layer, polygons_, input, onBelow, PolygonsPart::Moving);
}

void CanvasLayers::paint(QPainter& painter, const Workspace& ws, const OverlayView& view, quint64 picture,
                         const std::function<void(QPainter&, const QRect&)>& drawPicture)
{
    const PaintTarget target{view.exposed, &stamps_, &anchors_};
    const QRect exposed = view.exposed;
    const auto image = static_cast<std::size_t>(ws.indexImage);
    const auto& points = ws.pointsImages[image].points;
    const auto& rectangles = ws.rectangles[image].rectangles;
    follow(ws.imagesContent[image].polygones);

    PolygonsPaint below = polygonsPaint(ws, view);
    if (splitsDrag(below, polygons_)) {
        paintStill(painter, exposed, picture, below, target, drawPicture);
        if (belowStill_ != stillSerial_ || !(below == belowInput_)) {
            paintDragged(painter, below);
            belowStill_ = stillSerial_;
        }
    } else if (!below_.area.contains(exposed) || picture != picture_ || !(below == belowInput_) ||
               belowPolygons_ != polygonsSerial_ || belowStill_ != 0) {
        remake(below_, painter, exposed, QImage::Format_RGB32);
        bands_.paint(below_.image, exposed, [&](QPainter& layer, const QRect& band) {
            drawPicture(layer, band);
            paintStoredPolygons(layer, polygons_, below, {band, &stamps_, &anchors_});
        });
        belowStill_ = 0;
    }
    picture_ = picture;
    belowInput_ = std::move(below);
    belowPolygons_ = polygonsSerial_;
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
