#include "desktop/canvas_overlay.hpp"

#include "desktop/number_anchors.hpp"
#include "desktop/shape_stamps.hpp"
#include "geometry/polygon_geometry.hpp"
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

namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor yellow(255, 255, 0);
const QColor green(0, 255, 0);
const QColor cyan(0, 255, 255);
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);

constexpr int penWidth = 2;
constexpr int selectedPenWidth = 4;  // in class colours, so the selection stands out among coloured shapes
constexpr int fillAlpha = 56;        // of 255: the photo stays readable under a polygon's fill
constexpr int numberCellHeight = 24;  // line height of the polygon numbers, in pixels
constexpr int pointLabelPoints = 10;

// The font whose line height is the numbers' cell height (the em size is smaller than the cell).
QFont numberFont(const QFont& base)
{
    QFont font = base;
    int pixels = numberCellHeight;
    do {
        font.setPixelSize(pixels--);
    } while (pixels > 1 && QFontMetrics(font).height() > numberCellHeight);
    return font;
}

// Pen and brush of one colour: a marker is outlined and filled with it.
void useColour(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, penWidth));
    painter.setBrush(colour);
}

void marker(QPainter& painter, QPoint centre, int radius)
{
    painter.drawEllipse(QRectF(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius));
}

// Text with its top-left corner at `topLeft`, on a box of `background`.
void boxedText(QPainter& painter, QPoint topLeft, const QString& text, const QColor& textColour,
               const QColor& background)
{
    const QFontMetrics metrics(painter.font());
    const QRect box(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(box, background);
    painter.setPen(textColour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

bool stamping(const QPainter& painter, const PaintTarget& target)
{
    return target.stamps != nullptr && ShapeStamps::fits(painter);
}

// What a marker of `radius` may cover around its centre: the radius, half the pen and a pixel
// for rounding.
QRect stampReach(int radius)
{
    const int reach = radius + penWidth;
    return QRect(-reach, -reach, 2 * reach + 1, 2 * reach + 1);
}

// A marker painted by `paint` around a point, from a stamp when the view has them.
void stampedMarker(QPainter& painter, const PaintTarget& target, QPoint centre, const QString& key, int radius,
                   const std::function<void(QPainter&, QPoint)>& paint)
{
    if (!stamping(painter, target) ||
        !target.stamps->draw(
            painter, centre, key, false, [radius] { return stampReach(radius); },
            [&](QPainter& on) { paint(on, {}); }))
        paint(painter, centre);
}

QString markerKey(const char* kind, const QColor& colour)
{
    return QLatin1String(kind) + QLatin1Char(' ') + QString::number(colour.rgba());
}

// A disc of `colour`, outlined with it. `key` names the colour and the radius.
void filledMarker(QPainter& painter, const PaintTarget& target, QPoint centre, const QColor& colour, const QString& key,
                  int radius = 3)
{
    stampedMarker(painter, target, centre, key, radius,
                  [&colour, radius](QPainter& on, QPoint at) {
                      useColour(on, colour);
                      marker(on, at, radius);
                  });
}

// A keypoint: a ring of `colour` in a ring of it. `key`: markerKey("rings", colour).
void keypointMarker(QPainter& painter, const PaintTarget& target, QPoint centre, const QColor& colour,
                    const QString& key, bool outlined = false)
{
    stampedMarker(painter, target, centre, key, outlined ? 6 : 5,
                  [&colour, outlined](QPainter& on, QPoint at) {
                      on.setBrush(Qt::NoBrush);
                      if (outlined) {
                          // A dark rim keeps a ring of a class's colour seen on a photo of that colour.
                          on.setPen(QPen(black, penWidth + 2));
                          marker(on, at, 5);
                      }
                      on.setPen(QPen(colour, penWidth));
                      marker(on, at, 1);
                      marker(on, at, 5);
                  });
}

// Text boxes of one font and colours, from stamps when the view has them and the text's ink
// stays inside its box (which the stamp then covers).
class TextBoxes {
public:
    TextBoxes(const PaintTarget& target, const QFont& font, const QColor& textColour, const QColor& background)
        : target_(target), font_(font), metrics_(font), textColour_(textColour), background_(background),
          keyPrefix_(QLatin1String("text ") + font.key() + QLatin1Char(' ') + QString::number(textColour.rgba()) +
                     QLatin1Char(' ') + QString::number(background.rgba()) + QLatin1Char(' '))
    {
    }

    const QFontMetrics& metrics() const { return metrics_; }

    void draw(QPainter& painter, QPoint topLeft, const QString& text) const
    {
        painter.setFont(font_);
        const auto reach = [&]() -> std::optional<QRect> {
            const QRect box(0, 0, metrics_.horizontalAdvance(text), metrics_.height());
            const QRect ink = metrics_.tightBoundingRect(text).translated(0, metrics_.ascent());
            return box.contains(ink) ? std::optional(box) : std::nullopt;
        };
        const auto paint = [&](QPainter& on) {
            on.setFont(font_);
            boxedText(on, {}, text, textColour_, background_);
        };
        if (!stamping(painter, target_) || !target_.stamps->draw(painter, topLeft, keyPrefix_ + text, true, reach, paint))
            boxedText(painter, topLeft, text, textColour_, background_);
    }

private:
    const PaintTarget& target_;
    QFont font_;
    QFontMetrics metrics_;
    QColor textColour_;
    QColor background_;
    QString keyPrefix_;
};

// Reach of a stroke beyond its geometry: the larger marker's radius and half the widest pen, and
// one more pixel for rounding.
constexpr int markerReach = 5 + selectedPenWidth;

// Whether anything drawn within `bounds` (canvas pixels) may show in the exposed area.
bool mayShow(const PaintTarget& target, const QRect& bounds)
{
    return target.exposed.isEmpty() || target.exposed.intersects(bounds);
}

// Everything a stored polygon draws: its vertices and, since its number's anchor lies within its
// vertices' box (give or take one image pixel), the number box from there.
QRect polygonReach(const tpolygon& polygon, int index, const PolygonsPaint& input, int numberWidth)
{
    TPoint low = polygon.points.front();
    TPoint high = low;
    const auto extend = [&](TPoint p) {
        low = {std::min(low.X, p.X), std::min(low.Y, p.Y)};
        high = {std::max(high.X, p.X), std::max(high.Y, p.Y)};
    };
    for (const TPoint& p : polygon.points)
        extend(p);
    if (index == input.dragged)
        extend(input.ch);
    const int anchorSlack = static_cast<int>(std::ceil(input.ratio)) + 1;
    const QPoint topLeft = toCanvas(low, input.ratio);
    const QPoint bottomRight = toCanvas(high, input.ratio);
    const int beyond = markerReach + anchorSlack;
    return QRect(QPoint(topLeft.x() - beyond, topLeft.y() - beyond),
                 QPoint(bottomRight.x() + std::max(markerReach, numberWidth) + anchorSlack,
                        bottomRight.y() + std::max(markerReach, numberCellHeight) + anchorSlack));
}

// Everything a keypoint draws: its ring and, when shown, its label box above it (`labelLength`
// characters of at most `charWidth` pixels each, `labelHeight` high).
QRect pointReach(QPoint p, int labelLength, int charWidth, int labelHeight)
{
    const int halfLabel = labelLength * charWidth / 2 + 1;
    const int across = std::max(markerReach, halfLabel);
    const int above = labelLength > 0 ? std::max(markerReach, 20) : markerReach;
    const int below = std::max(markerReach, labelHeight - 20);
    return QRect(QPoint(p.x() - across, p.y() - above), QPoint(p.x() + across, p.y() + below));
}

bool highlighted(const std::string& selectedClass, const std::string& classe)
{
    return !selectedClass.empty() && selectedClass == classe;
}

// The colour of a shape that is neither selected nor highlighted.
QColor classColour(const ShapeLook& look, const std::string& classe, const QColor& classic)
{
    if (!look.classColours)
        return classic;
    const auto known = look.colours.find(classe);
    return known == look.colours.end() ? classic : QColor(known->second);
}

bool hidden(const ShapeLook& look, const std::string& classe)
{
    return look.hidden.count(classe) != 0;
}

// Black or white, whichever reads better on `background`.
QColor textOn(const QColor& background)
{
    return qGray(background.rgb()) > 140 ? black : white;
}

// The stroke width of a shape: a selected one is thicker in class colours.
int strokeWidth(const ShapeLook& look, bool selected)
{
    return selected && look.classColours ? selectedPenWidth : penWidth;
}

// The polygon's number, followed by its class when the view shows classes.
QString polygonLabel(const ShapeLook& look, std::size_t index, const std::string& classe)
{
    QString label = QString::number(index + 1);
    if (look.classNames && !classe.empty())
        label += QLatin1Char(' ') + QString::fromStdString(classe);
    return label;
}

// The boxes of one font, one box per background colour: the classic look has one, class colours one per class.
class LabelBoxes {
public:
    LabelBoxes(const PaintTarget& target, QFont font) : target_(target), font_(std::move(font)) {}

    const TextBoxes& on(const QColor& background, const QColor& text)
    {
        const auto key = std::make_pair(background.rgba(), text.rgba());
        auto found = boxes_.find(key);
        if (found == boxes_.end())
            found = boxes_.try_emplace(key, target_, font_, text, background).first;
        return found->second;
    }

private:
    const PaintTarget& target_;
    QFont font_;
    std::map<std::pair<QRgb, QRgb>, TextBoxes> boxes_;
};

}  // namespace

QPoint toCanvas(TPoint v, double ratio)
{
    return {roundHalfEven(v.X * ratio), roundHalfEven(v.Y * ratio)};
}

QColor textColourAfterPolygons(const Workspace& ws, const OverlayView& view)
{
    if (ws.indexImage < 0)
        return view.fontColour;
    const auto& polygons = ws.imagesContent[static_cast<std::size_t>(ws.indexImage)].polygones;
    const bool numbered = std::any_of(polygons.begin(), polygons.end(), [](const tpolygon& p) { return !p.points.empty(); });
    return numbered ? black : view.fontColour;
}

PolygonsPaint polygonsPaint(const Workspace& ws, const OverlayView& view)
{
    PolygonsPaint input;
    input.ratio = view.ratio;
    if (view.actionMode == SelectPolygon)
        input.selected = ws.polygoneSelected;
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
// each vertex. Edges and markers are opaque: their order among them changes no pixel. When the
// target has an area, what cannot reach it is left out, and so is a vertex on the canvas pixel of
// the one before it: its marker is the same, and covers the edge of no length between them.
class Outline {
public:
    Outline(const PaintTarget& target, const QColor& colour, int width)
        : target_(target), colour_(colour), width_(width), skipping_(!target.exposed.isEmpty()),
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
        painter.setPen(QPen(colour_, width_));
        painter.drawLines(edges_.data(), static_cast<int>(edges_.size()));
        const int radius = width_ == penWidth ? 3 : 5;
        const QString key = markerKey(radius == 3 ? "disc" : "big disc", colour_);
        const auto paintMarker = [this, radius](QPainter& on, QPoint at) {
            useColour(on, colour_);
            tracewell::marker(on, at, radius);
        };
        // One stamp for every marker of the outline.
        const ShapeStamps::Stamp* stamp =
            stamping(painter, target_)
                ? target_.stamps->find(painter, key, false, [radius] { return stampReach(radius); },
                                       [&](QPainter& on) { paintMarker(on, {}); })
                : nullptr;
        for (const QPoint& at : markers_) {
            if (stamp != nullptr)
                ShapeStamps::put(painter, at, *stamp);
            else
                paintMarker(painter, at);
        }
    }

private:
    const PaintTarget& target_;
    QColor colour_;
    int width_;
    bool skipping_;
    QRect area_;  // where an edge or a marker may show from
    QVarLengthArray<QLine, 32> edges_;
    QVarLengthArray<QPoint, 32> markers_;
};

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
    const auto [first, end] = polygonsOf(part, input, polygons.size());

    for (std::size_t i = first; i < end; ++i) {
        const tpolygon& polygon = polygons[i];
        const int index = static_cast<int>(i);
        if (polygon.points.empty() || hidden(look, polygon.classe))
            continue;  // no vertex, no number
        const QString label = polygonLabel(look, i, polygon.classe);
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
                Outline outline(target, colour, strokeWidth(look, selected));
                outline.chain(vertices.data(), count);
                outline.edge(vertices.back(), vertices.front());
                outline.paint(painter);
            }
        } else if (part == PolygonsPart::StillOutline) {
            // The vertices after the dragged one, round to the one before it.
            QVarLengthArray<QPoint, 32> still(count - 1);
            for (qsizetype j = 1; j < count; ++j)
                still[j - 1] = vertex((draggedVertex + j) % count);
            Outline outline(target, colour, strokeWidth(look, selected));
            outline.chain(still.data(), still.size());
            outline.paint(painter);
        } else if (part == PolygonsPart::Moving) {
            const QPoint moved = vertex(draggedVertex);
            Outline outline(target, colour, strokeWidth(look, selected));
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

void paintConstruction(QPainter& painter, const Workspace& ws, const OverlayView& view)
{
    const double r = view.ratio;
    useColour(painter, red);
    const auto& building = ws.polygone.points;
    for (std::size_t j = 0; j < building.size(); ++j) {
        const QPoint p = toCanvas(building[j], r);
        marker(painter, p, 3);
        if (j > 0)
            painter.drawLine(toCanvas(building[j - 1], r), p);
    }
    if (!building.empty() && ws.up.X != -1)
        painter.drawLine(toCanvas(building.back(), r), toCanvas(ws.up, r));
    // The rectangle being placed, from its first corner to the mouse.
    if (view.actionMode == AddRectangle && !(ws.rectangle_.topleft == TPoint{-1, -1})) {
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
    if (view.actionMode == SelectPoint)
        input.selectedPoint = ws.pointselected;
    if (view.actionMode == SelectRectangle)
        input.selectedRectangle = ws.rectangleselected;
    input.highlightedPointClass = ws.classe_points_selected;
    input.highlightedRectangleClass = ws.classe_rectangles_selected;
    input.firstCorner = ws.rectangle_.topleft;
    input.showPointClasses = view.showPointClasses;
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
    const QString rings = markerKey("rings", green);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const tpoint_& point = points[i];
        if (hidden(look, point.classe))
            continue;
        QColor colour = classColour(look, point.classe, green);
        if (static_cast<int>(i) == input.selectedPoint)
            colour = blue;
        else if (highlighted(input.highlightedPointClass, point.classe))
            colour = yellow;
        const QPoint p = toCanvas(point.point, r);
        // The class's UTF-8 bytes are at least its characters, each at most twice the widest glyph or
        // the line height: a safe bound without measuring.
        const int labelLength = input.showPointClasses ? static_cast<int>(std::to_string(point.polygone).size() + point.classe.size()) : 0;
        if (!mayShow(target, pointReach(p, labelLength, 2 * std::max(labelMetrics.maxWidth(), labelMetrics.height()), labelMetrics.height())))
            continue;
        if (input.showPointClasses) {
            const QString label = QString::number(point.polygone) + QString::fromStdString(point.classe);
            const int w = labelMetrics.horizontalAdvance(label);
            labels.draw(painter, QPoint(p.x() - w / 2, p.y() - 20), label);
        }
        if (look.classColours)
            keypointMarker(painter, target, p, colour, markerKey("outlined rings", colour), true);
        else
            keypointMarker(painter, target, p, colour, colour == green ? rings : markerKey("rings", colour));
    }

    if (!(input.firstCorner == TPoint{-1, -1}))
        filledMarker(painter, target, toCanvas(input.firstCorner, r), cyan, markerKey("disc", cyan));

    LabelBoxes names(target, numberFont(input.font));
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
        const bool named = look.classNames && !rectangle.classe.empty();
        const QString name = named ? QString::fromStdString(rectangle.classe) : QString();
        const QRect corner = outline.normalized();
        const int nameTop = corner.top() >= numberCellHeight ? corner.top() - numberCellHeight : corner.top();
        const QRect nameBox(corner.left(), nameTop, static_cast<int>(name.size()) * numberCellHeight, numberCellHeight);
        QRect reach = corner.adjusted(-width, -width, width, width);
        if (named)
            reach = reach.united(nameBox);
        if (!mayShow(target, reach))
            continue;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, width));
        painter.drawRect(outline);
        if (named) {
            const bool classic = !look.classColours;
            names.on(classic ? white : colour, classic ? black : textOn(colour)).draw(painter, nameBox.topLeft(), name);
        }
    }
}

void paintHover(QPainter& painter, const Workspace& ws, const OverlayView& view, const HoverMark& hover)
{
    if (ws.indexImage < 0 || hover.mode < 0)
        return;
    const auto image = static_cast<std::size_t>(ws.indexImage);
    const double r = view.ratio;
    const auto shape = static_cast<std::size_t>(hover.shape);
    painter.setBrush(Qt::NoBrush);
    // A white halo under the shape's own colour: seen on dark and light photos alike.
    const auto halo = [&](const QColor& colour, const std::function<void()>& draw) {
        painter.setPen(QPen(white, selectedPenWidth + 2));
        draw();
        painter.setPen(QPen(colour, selectedPenWidth - 1));
        draw();
    };
    const auto& polygons = ws.imagesContent[image].polygones;
    const auto& points = ws.pointsImages[image].points;
    const auto& rectangles = ws.rectangles[image].rectangles;
    if ((hover.mode == EditPolygon || hover.mode == SelectPolygon) && shape < polygons.size()) {
        const tpolygon& polygon = polygons[shape];
        const QColor colour = classColour(view.look, polygon.classe, red);
        if (hover.mode == EditPolygon) {
            const auto vertex = static_cast<std::size_t>(hover.vertex);
            if (vertex < polygon.points.size())
                halo(colour, [&] { marker(painter, toCanvas(polygon.points[vertex], r), 7); });
            return;
        }
        QVarLengthArray<QPoint, 32> vertices;
        for (const TPoint& p : polygon.points)
            vertices.push_back(toCanvas(p, r));
        halo(colour, [&] { painter.drawPolygon(vertices.data(), static_cast<int>(vertices.size())); });
    } else if (hover.mode == SelectPoint && shape < points.size()) {
        halo(classColour(view.look, points[shape].classe, green), [&] { marker(painter, toCanvas(points[shape].point, r), 8); });
    } else if (hover.mode == SelectRectangle && shape < rectangles.size()) {
        const trectangle& rectangle = rectangles[shape];
        halo(classColour(view.look, rectangle.classe, green),
             [&] { painter.drawRect(QRect(toCanvas(rectangle.topleft, r), toCanvas(rectangle.bottomright, r))); });
    }
}

void paintOverlay(QPainter& painter, const Workspace& ws, const OverlayView& view)
{
    const PaintTarget target{view.exposed, view.stamps};
    const auto image = static_cast<std::size_t>(ws.indexImage);
    if (ws.indexImage >= 0)
        paintStoredPolygons(painter, ws.imagesContent[image].polygones, polygonsPaint(ws, view), target);
    paintConstruction(painter, ws, view);
    if (ws.indexImage >= 0)
        paintAboveConstruction(painter, ws.pointsImages[image].points, ws.rectangles[image].rectangles,
                               abovePaint(ws, view), target);
}

}  // namespace tracewell
