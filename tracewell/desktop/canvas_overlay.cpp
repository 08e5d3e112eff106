/*
 * Draws the annotation shapes over the picture, in canvas pixels got by scaling image coordinates
 * by the view's ratio. polygonsPaint and abovePaint gather from the workspace and view all that
 * the stored polygons and the upper shapes are drawn from, so a caller can compare them with the
 * last ones and redraw only on a change. paintOverlay draws the stored polygons, then the shape
 * under construction, then keypoints and rectangles, so later ones cover earlier ones. paintHover
 * goes over all of it, with the current selection drawn again above its halo.
 */
#include "desktop/canvas_overlay.hpp"

#include "desktop/overlay_marks.hpp"
#include "foundations/rounding.hpp"
#include "editing/editing_context.hpp"
#include "model/workspace.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tracewell {

using namespace overlay;

QPoint toCanvas(TPoint v, double ratio)
{
    // With ratio 0.5, X = 3 gives 1.5 and X = 5 gives 2.5, and both round to canvas pixel 2.
    return {roundHalfEven(v.X * ratio), roundHalfEven(v.Y * ratio)};
}

QColor textColourAfterPolygons(const Workspace& ws, const OverlayView& view)
{
    // With no image selected, only the window colour is left.
    if (ws.indexImage < 0)
        return view.fontColour;
    const auto& polygons = ws.imagesContent[static_cast<std::size_t>(ws.indexImage)].polygones;
    // A polygon without vertices does not count, so a list of only empty polygons keeps the window
    // colour.
    const bool numbered = std::any_of(polygons.begin(), polygons.end(), [](const tpolygon& p) { return !p.points.empty(); });
    return numbered ? black : view.fontColour;
}

PolygonsPaint polygonsPaint(const Workspace& ws, const OverlayView& view)
{
    PolygonsPaint input;
    input.ratio = view.ratio;
    // A selection left from another mode stays at -1 here, so it neither shows nor makes the input
    // differ from the last one drawn.
    if (view.actionMode == SelectPolygon)
        input.selected = ws.polygoneSelected;
    // The dragged polygon, vertex and mouse place are taken only in the edit mode; elsewhere ch
    // keeps its default.
    if (view.actionMode == EditPolygon) {
        input.dragged = ws.polygoneChanged;
        input.draggedVertex = ws.pointChanged;
        input.ch = ws.ch;
    }
    input.highlightedClass = ws.classe_polygones_selected;
    input.font = view.font;
    input.look = view.look;
    return input;
}

void paintConstruction(QPainter& painter, const Workspace& ws, const OverlayView& view)
{
    const double r = view.ratio;
    useColour(painter, red);
    const auto& building = ws.polygone.points;
    // Each vertex gets a marker and a line back to the previous one; the first gets no line, and
    // the ring is not closed while building.
    for (std::size_t j = 0; j < building.size(); ++j) {
        const QPoint p = toCanvas(building[j], r);
        marker(painter, p, 3);
        if (j > 0)
            painter.drawLine(toCanvas(building[j - 1], r), p);
    }
    // The rubber band from the last vertex to the mouse needs at least one vertex; an X of -1
    // draws none.
    if (!building.empty() && ws.up.X != -1)
        painter.drawLine(toCanvas(building.back(), r), toCanvas(ws.up, r));
    // The rectangle being placed, from its first corner to the mouse.
    if (view.actionMode == AddRectangle && !(ws.rectangle_.topleft == TPoint{-1, -1})) {
        // Dashed cyan and no brush, so the picture shows through the rectangle.
        painter.setPen(QPen(cyan, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A drawn QRect's outline spans one pixel more than its size: this one passes through both corners.
        painter.drawRect(QRect(toCanvas(ws.rectangle_.topleft, r), toCanvas(ws.ch, r)).normalized().adjusted(0, 0, -1, -1));
    }
}

AbovePaint abovePaint(const Workspace& ws, const OverlayView& view)
{
    AbovePaint input;
    input.ratio = view.ratio;
    // As for polygons, each selection is kept only in its own mode, the others staying -1.
    if (view.actionMode == SelectPoint)
        input.selectedPoint = ws.pointselected;
    if (view.actionMode == SelectRectangle)
        input.selectedRectangle = ws.rectangleselected;
    input.highlightedPointClass = ws.classe_points_selected;
    input.highlightedRectangleClass = ws.classe_rectangles_selected;
    // Taken in every mode; {-1, -1} draws no corner marker below.
    input.firstCorner = ws.rectangle_.topleft;
    input.showPointClasses = view.showPointClasses;
    // Depends on the polygons, so the upper layer is drawn again when the first polygon gets a
    // vertex.
    input.textColour = textColourAfterPolygons(ws, view);
    input.font = view.font;
    input.look = view.look;
    return input;
}

void paintAboveConstruction(QPainter& painter, const std::vector<tpoint_>& points,
                            const std::vector<trectangle>& rectangles, const AbovePaint& input, const PaintTarget& target)
{
    const double r = input.ratio;
    QFont pointLabels = input.font;
    pointLabels.setPointSize(pointLabelPoints);
    const TextBoxes labels(target, pointLabels, input.textColour, yellow);
    const QFontMetrics& labelMetrics = labels.metrics();
    const ShapeLook& look = input.look;
    // The key of the default green rings is built once, not for each keypoint.
    const QString rings = markerKey("rings", green);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const tpoint_& point = points[i];
        if (hidden(look, point.classe))
            continue;
        QColor colour = classColour(look, point.classe, green);
        // The selection wins over a highlighted class: a selected keypoint of that class is still
        // blue.
        if (static_cast<int>(i) == input.selectedPoint)
            colour = blue;
        else if (highlighted(input.highlightedPointClass, point.classe))
            colour = yellow;
        const QPoint p = toCanvas(point.point, r);
        // The class's UTF-8 bytes are at least its characters, each at most twice the widest glyph or
        // the line height: a safe bound without measuring.
        const int labelLength = input.showPointClasses ? static_cast<int>(std::to_string(point.polygone).size() + point.classe.size()) : 0;
        // For polygon 12 of class "cat" the label length is 5, each counted as twice the wider of
        // the widest glyph and the line height.
        if (!mayShow(target, pointReach(p, labelLength, 2 * std::max(labelMetrics.maxWidth(), labelMetrics.height()), labelMetrics.height())))
            continue;
        if (input.showPointClasses) {
            // Number then class, with no space, centred on the point by half its measured width
            // and 20 pixels above it; a width of 30 puts its left at p.x() - 15.
            const QString label = QString::number(point.polygone) + QString::fromStdString(point.classe);
            const int w = labelMetrics.horizontalAdvance(label);
            labels.draw(painter, QPoint(p.x() - w / 2, p.y() - 20), label);
        }
        // Class colours take outlined rings; the classic look reuses the green key or builds one
        // for blue or yellow.
        if (look.classColours)
            keypointMarker(painter, target, p, colour, markerKey("outlined rings", colour), true);
        else
            keypointMarker(painter, target, p, colour, colour == green ? rings : markerKey("rings", colour));
    }

    if (!(input.firstCorner == TPoint{-1, -1}))
        filledMarker(painter, target, toCanvas(input.firstCorner, r), cyan, markerKey("disc", cyan));

    // The box maker and the metrics used to fit names share the same number font.
    LabelBoxes names(target, numberFont(input.font));
    const QFontMetrics nameMetrics(numberFont(input.font));
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
        const trectangle& rectangle = rectangles[i];
        if (hidden(look, rectangle.classe))
            continue;
        const bool selected = static_cast<int>(i) == input.selectedRectangle;
        QColor colour = classColour(look, rectangle.classe, green);
        if (selected)
            colour = blue;
        else if (highlighted(input.highlightedRectangleClass, rectangle.classe))
            colour = yellow;
        const QRect outline(toCanvas(rectangle.topleft, r), toCanvas(rectangle.bottomright, r));
        const int width = strokeWidth(look, selected);
        // The class name sits on the outline's top left corner, above it, or inside when the
        // rectangle touches the top of the picture.
        const QRect corner = outline.normalized();
        // The class where it fits, then a model proposal's confidence.
        QString name = look.classNames && nameFits(look, nameMetrics, QString::fromStdString(rectangle.classe),
                                                   QSizeF(corner.size()))
                           ? QString::fromStdString(rectangle.classe)
                           : QString();
        // A confidence of 0.9 gives "0.90" alone or "car 0.90" after the class car.
        if (rectangle.proposal)
            name += (name.isEmpty() ? QString() : QString(QLatin1Char(' '))) + QString::number(*rectangle.proposal, 'f', 2);
        const bool named = !name.isEmpty();
        // A corner at least one cell height below the top puts the box above the outline; nearer
        // the top the box starts on the outline's own top, inside.
        const int nameTop = corner.top() >= numberCellHeight ? corner.top() - numberCellHeight : corner.top();
        // One cell height per character, not measured: only its top left places the text, the rest
        // bounds the reach.
        const QRect nameBox(corner.left(), nameTop, static_cast<int>(name.size()) * numberCellHeight, numberCellHeight);
        // Grown by the pen width on each side, so a thick stroke centred on the outline is not cut
        // off by the exposed test.
        QRect reach = corner.adjusted(-width, -width, width, width);
        if (named)
            reach = reach.united(nameBox);
        if (!mayShow(target, reach))
            continue;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, width, outlineStyle(rectangle.proposal)));
        painter.drawRect(outline);
        if (named) {
            // The classic look draws black on white; class colours draw on the shape's colour with
            // the text colour textOn chooses.
            const bool classic = !look.classColours;
            names.on(classic ? white : colour, classic ? black : textOn(colour)).draw(painter, nameBox.topLeft(), name);
        }
    }
}

void paintHover(QPainter& painter, const Workspace& ws, const OverlayView& view, const HoverMark& hover)
{
    // No image or no hover mode draws nothing and leaves the painter unchanged.
    if (ws.indexImage < 0 || hover.mode < 0)
        return;
    const auto image = static_cast<std::size_t>(ws.indexImage);
    const double r = view.ratio;
    // A shape of -1 becomes a huge unsigned value here, so the range checks below reject it.
    const auto shape = static_cast<std::size_t>(hover.shape);
    painter.setBrush(Qt::NoBrush);
    // A white halo under the shape's own colour: seen on dark and light photos alike.
    const auto halo = [&](const QColor& colour, const std::function<void()>& draw) {
        // The white stroke is three pixels wider than the coloured one, so one and a half pixels
        // of white show on each side.
        painter.setPen(QPen(white, selectedPenWidth + 2));
        draw();
        painter.setPen(QPen(colour, selectedPenWidth - 1));
        draw();
    };
    const auto& polygons = ws.imagesContent[image].polygones;
    const auto& points = ws.pointsImages[image].points;
    const auto& rectangles = ws.rectangles[image].rectangles;
    const auto polygonPoints = [&](const tpolygon& polygon) {
        // Up to 32 vertices are held without a heap allocation.
        QVarLengthArray<QPoint, 32> vertices;
        for (const TPoint& p : polygon.points)
            vertices.push_back(toCanvas(p, r));
        return vertices;
    };
    const auto rectangleOutline = [&](const trectangle& rectangle) {
        return QRect(toCanvas(rectangle.topleft, r), toCanvas(rectangle.bottomright, r));
    };
    // The selection over the halo: right after the click that selects a shape the pointer is
    // still on it, and the blue must show.
    const auto selectionOver = [&] {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(blue, strokeWidth(view.look, true)));
        // isSelected guards the index, so a selection beyond the list draws nothing.
        if (hover.mode == SelectPolygon && isSelected(ws.polygoneSelected, polygons.size())) {
            const tpolygon& polygon = polygons[static_cast<std::size_t>(ws.polygoneSelected)];
            if (!hidden(view.look, polygon.classe)) {
                const auto vertices = polygonPoints(polygon);
                painter.drawPolygon(vertices.data(), static_cast<int>(vertices.size()));
            }
        } else if (hover.mode == SelectPoint && isSelected(ws.pointselected, points.size())) {
            const tpoint_& point = points[static_cast<std::size_t>(ws.pointselected)];
            if (!hidden(view.look, point.classe))
                marker(painter, toCanvas(point.point, r), 5);
        } else if (hover.mode == SelectRectangle && isSelected(ws.rectangleselected, rectangles.size())) {
            const trectangle& rectangle = rectangles[static_cast<std::size_t>(ws.rectangleselected)];
            if (!hidden(view.look, rectangle.classe))
                painter.drawRect(rectangleOutline(rectangle));
        }
    };
    // In the edit mode only the hovered vertex is marked, and the return skips the selection: no
    // polygon is selected there.
    if ((hover.mode == EditPolygon || hover.mode == SelectPolygon) && shape < polygons.size()) {
        const tpolygon& polygon = polygons[shape];
        const QColor colour = classColour(view.look, polygon.classe, red);
        if (hover.mode == EditPolygon) {
            const auto vertex = static_cast<std::size_t>(hover.vertex);
            if (vertex < polygon.points.size())
                halo(colour, [&] { marker(painter, toCanvas(polygon.points[vertex], r), 7); });
            return;
        }
        const auto vertices = polygonPoints(polygon);
        halo(colour, [&] { painter.drawPolygon(vertices.data(), static_cast<int>(vertices.size())); });
    } else if (hover.mode == SelectPoint && shape < points.size()) {
        halo(classColour(view.look, points[shape].classe, green), [&] { marker(painter, toCanvas(points[shape].point, r), 8); });
    } else if (hover.mode == SelectRectangle && shape < rectangles.size()) {
        const trectangle& rectangle = rectangles[shape];
        halo(classColour(view.look, rectangle.classe, green), [&] { painter.drawRect(rectangleOutline(rectangle)); });
    } else {
        return;
    }
    selectionOver();
}

void paintOverlay(QPainter& painter, const Workspace& ws, const OverlayView& view)
{
    // No anchors are given, so the polygons' number anchors are not kept from this paint.
    const PaintTarget target{view.exposed, view.stamps};
    const auto image = static_cast<std::size_t>(ws.indexImage);
    // Without an image only the shape under construction is drawn; the image's lists are not read.
    if (ws.indexImage >= 0)
        paintStoredPolygons(painter, ws.imagesContent[image].polygones, polygonsPaint(ws, view), target);
    paintConstruction(painter, ws, view);
    if (ws.indexImage >= 0)
        paintAboveConstruction(painter, ws.pointsImages[image].points, ws.rectangles[image].rectangles,
                               abovePaint(ws, view), target);
}

}  // namespace tracewell
