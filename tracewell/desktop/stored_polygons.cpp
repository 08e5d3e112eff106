// The stored polygons: each one's fill, outline and number, whole or in the parts of a vertex drag.
#include "desktop/canvas_overlay.hpp"

#include "desktop/marker_covered_edges.hpp"
#include "desktop/number_anchors.hpp"
#include "desktop/overlay_marks.hpp"
#include "geometry/polygon_geometry.hpp"

#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tracewell {

using namespace overlay;

bool splitsDrag(const PolygonsPaint& input, const std::vector<tpolygon>& polygons)
{
    if (input.dragged < 0 || static_cast<std::size_t>(input.dragged) >= polygons.size() || input.draggedVertex < 0)
        return false;
    return static_cast<std::size_t>(input.draggedVertex) < polygons[static_cast<std::size_t>(input.dragged)].points.size();
}

namespace {

// What a fill of `vertices` needs to give its pixels in `area` (all of them when it is empty):
// a vertex on the pixel of the one before it adds no edge, and a run of vertices all beyond one
// side of the area can go straight from its first to its last vertex. Under the even-odd rule
// a pixel is inside when an odd number of edges cross its row before it, and across any row a
// run crosses as often, odd or even, as the straight edge between its ends: beyond the left
// side both cross before every pixel of the area, beyond the others after every pixel or not in
// its rows.
QVarLengthArray<QPoint, 32> fillOutline(const QVarLengthArray<QPoint, 32>& vertices, const QRect& area)
{
    if (area.isEmpty())
        return vertices;
    const QRect near = area.adjusted(-2, -2, 2, 2);
    const auto side = [&near](QPoint p) {
        if (p.x() < near.left())
            return 1;
        if (p.x() > near.right())
            return 2;
        if (p.y() < near.top())
            return 3;
        if (p.y() > near.bottom())
            return 4;
        return 0;
    };
    QVarLengthArray<QPoint, 32> kept;
    for (const QPoint& p : vertices) {
        if (!kept.isEmpty() && p == kept.back())
            continue;
        const int s = side(p);
        // The last vertex kept is inside a run when the one before it and `p` are beyond its side too.
        if (s != 0 && kept.size() >= 2 && side(kept.back()) == s && side(kept[kept.size() - 2]) == s)
            kept.back() = p;
        else
            kept.push_back(p);
    }
    return kept;
}

// A polygon's outline in one colour: the edges between consecutive vertices, then a marker on
// each vertex. Edges and markers are opaque: their order among them changes no pixel, and an edge
// whose end markers cover it is left out. When the target has an area, what cannot reach it is
// left out, and so is a vertex on the canvas pixel of the one before it: its marker is the same,
// and covers the edge of no length between them. (A marker left out for lying beyond the area
// could only have covered pixels beyond it.)
class Outline {
public:
    Outline(const PaintTarget& target, const QColor& colour, int width, Qt::PenStyle style)
        : target_(target), colour_(colour), width_(width), style_(style), radius_(width == penWidth ? 3 : 5),
          skipping_(!target.exposed.isEmpty()),
          area_(target.exposed.adjusted(-markerReach, -markerReach, markerReach, markerReach))
    {
    }

    // The edges from `vertices[0]` to the last one, and their markers.
    void chain(const QPoint* vertices, qsizetype count)
    {
        for (qsizetype j = 0; j < count; ++j) {
            if (j > 0 && skipping_ && vertices[j] == vertices[j - 1])
                continue;
            if (j > 0)
                edge(vertices[j - 1], vertices[j]);
            marker(vertices[j]);
        }
    }
    void edge(QPoint a, QPoint b)
    {
        if (endMarkersCover(b - a, width_, radius_))
            return;
        if (!skipping_ || (a != b && area_.intersects(QRect(a, b).normalized())))
            edges_.push_back(QLine(a, b));
    }
    void marker(QPoint at)
    {
        if (!skipping_ || area_.contains(at))
            markers_.push_back(at);
    }

    void paint(QPainter& painter)
    {
        painter.setPen(QPen(colour_, width_, style_));
        painter.drawLines(edges_.data(), static_cast<int>(edges_.size()));
        const QString key = markerKey(radius_ == 3 ? "disc" : "big disc", colour_);
        const auto paintMarker = [this](QPainter& on, QPoint at) {
            useColour(on, colour_);
            tracewell::marker(on, at, radius_);
        };
        // One stamp for every marker of the outline.
        const ShapeStamps::Stamp stamp =
            stamping(painter, target_)
                ? target_.stamps->find(painter, key, false, [this] { return stampReach(radius_); },
                                       [&](QPainter& on) { paintMarker(on, {}); })
                : ShapeStamps::Stamp{};
        for (const QPoint& at : markers_) {
            if (!stamp.image.isNull())
                ShapeStamps::put(painter, at, stamp);
            else
                paintMarker(painter, at);
        }
    }

private:
    const PaintTarget& target_;
    QColor colour_;
    int width_;
    Qt::PenStyle style_;
    int radius_;  // of the markers
    bool skipping_;
    QRect area_;  // where an edge or a marker may show from
    QVarLengthArray<QLine, 32> edges_;
    QVarLengthArray<QPoint, 32> markers_;
};

// The size of the polygon's box on the canvas.
QSizeF canvasSize(const tpolygon& polygon, double ratio)
{
    const auto [left, right] = std::minmax_element(polygon.points.begin(), polygon.points.end(),
                                                   [](TPoint a, TPoint b) { return a.X < b.X; });
    const auto [top, bottom] = std::minmax_element(polygon.points.begin(), polygon.points.end(),
                                                   [](TPoint a, TPoint b) { return a.Y < b.Y; });
    return {(right->X - left->X) * ratio, (bottom->Y - top->Y) * ratio};
}

}  // namespace

// The range of polygons a part draws, from `first` to before `end`.
std::pair<std::size_t, std::size_t> polygonsOf(PolygonsPart part, const PolygonsPaint& input, std::size_t count)
{
    const auto dragged = static_cast<std::size_t>(input.dragged);
    switch (part) {
    case PolygonsPart::All: return {0, count};
    case PolygonsPart::Before: return {0, dragged};
    case PolygonsPart::DraggedFill:
    case PolygonsPart::StillOutline: return {dragged, dragged + 1};
    case PolygonsPart::Moving: return {dragged, count};
    }
    return {0, 0};
}

void paintStoredPolygons(QPainter& painter, const std::vector<tpolygon>& polygons, const PolygonsPaint& input,
                         const PaintTarget& target, PolygonsPart part)
{
    const double r = input.ratio;
    const ShapeLook& look = input.look;
    const bool filled = look.fillPolygons && look.classColours;
    LabelBoxes numbers(target, numberFont(input.font));
    const QFontMetrics numberMetrics(numberFont(input.font));
    const auto [first, end] = polygonsOf(part, input, polygons.size());

    for (std::size_t i = first; i < end; ++i) {
        const tpolygon& polygon = polygons[i];
        const int index = static_cast<int>(i);
        if (polygon.points.empty() || hidden(look, polygon.classe))
            continue;  // no vertex, no number
        const QString label =
            polygonLabel(look, i, polygon.classe, numberMetrics, canvasSize(polygon, r), polygon.proposal);
        const int numberWidth = static_cast<int>(label.size()) * numberCellHeight;
        if (!mayShow(target, polygonReach(polygon, index, input, numberWidth)))
            continue;
        const bool selected = index == input.selected;
        QColor colour = classColour(look, polygon.classe, red);
        if (selected)
            colour = blue;
        else if (highlighted(input.highlightedClass, polygon.classe))
            colour = yellow;
        const auto count = static_cast<qsizetype>(polygon.points.size());
        const qsizetype draggedVertex = index == input.dragged ? input.draggedVertex : -1;
        // What of this polygon the part draws.
        const bool dragParts = part != PolygonsPart::All && draggedVertex >= 0;
        const bool fill = filled && (!dragParts || part == PolygonsPart::DraggedFill);
        const bool wholeOutline = !dragParts;
        const bool number = !dragParts || part == PolygonsPart::Moving;
        const auto vertex = [&](qsizetype j) {
            return toCanvas(j == draggedVertex ? input.ch : polygon.points[static_cast<std::size_t>(j)], r);
        };
        if (fill || wholeOutline) {
            QVarLengthArray<QPoint, 32> vertices(count);
            for (qsizetype j = 0; j < count; ++j)
                vertices[j] = vertex(j);
            if (fill) {
                QColor tint = colour;
                tint.setAlpha(fillAlpha);
                painter.setPen(Qt::NoPen);
                painter.setBrush(tint);
                const QVarLengthArray<QPoint, 32> outline = fillOutline(vertices, target.exposed);
                painter.drawPolygon(outline.data(), static_cast<int>(outline.size()));
            }
            if (wholeOutline) {
                Outline outline(target, colour, strokeWidth(look, selected), outlineStyle(polygon.proposal));
                outline.chain(vertices.data(), count);
                outline.edge(vertices.back(), vertices.front());
                outline.paint(painter);
            }
        } else if (part == PolygonsPart::StillOutline) {
            // The vertices after the dragged one, round to the one before it.
            QVarLengthArray<QPoint, 32> still(count - 1);
            for (qsizetype j = 1; j < count; ++j)
                still[j - 1] = vertex((draggedVertex + j) % count);
            Outline outline(target, colour, strokeWidth(look, selected), outlineStyle(polygon.proposal));
            outline.chain(still.data(), still.size());
            outline.paint(painter);
        } else if (part == PolygonsPart::Moving) {
            const QPoint moved = vertex(draggedVertex);
            Outline outline(target, colour, strokeWidth(look, selected), outlineStyle(polygon.proposal));
            outline.edge(vertex((draggedVertex + count - 1) % count), moved);
            outline.edge(moved, vertex((draggedVertex + 1) % count));
            outline.marker(moved);
            outline.paint(painter);
        }
        if (!number)
            continue;
        const auto anchor = target.anchors != nullptr ? target.anchors->of(polygon, i) : centrePolygone(polygon);
        if (anchor) {
            const bool classic = !look.classColours;
            numbers.on(classic ? white : colour, classic ? black : textOn(colour)).draw(painter, toCanvas(*anchor, r), label);
        }
    }
}

}  // namespace tracewell
