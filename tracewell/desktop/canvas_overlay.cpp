#include "desktop/canvas_overlay.hpp"

#include "desktop/shape_stamps.hpp"
#include "geometry/polygon_geometry.hpp"
#include "foundations/rounding.hpp"
#include "model/workspace.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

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

bool stamping(const QPainter& painter, const OverlayView& view)
{
    return view.stamps != nullptr && ShapeStamps::fits(painter);
}

// What a marker of `radius` may cover around its centre: the radius, half the pen and a pixel
// for rounding.
QRect stampReach(int radius)
{
    const int reach = radius + penWidth;
    return QRect(-reach, -reach, 2 * reach + 1, 2 * reach + 1);
}

// A marker painted by `paint` around a point, from a stamp when the view has them.
void stampedMarker(QPainter& painter, const OverlayView& view, QPoint centre, const QString& key, int radius,
                   const std::function<void(QPainter&, QPoint)>& paint)
{
    if (!stamping(painter, view) ||
        !view.stamps->draw(
            painter, centre, key, false, [radius] { return stampReach(radius); },
            [&](QPainter& on) { paint(on, {}); }))
        paint(painter, centre);
}

QString markerKey(const char* kind, const QColor& colour)
{
    return QLatin1String(kind) + QLatin1Char(' ') + QString::number(colour.rgba());
}

// A disc of `colour`, outlined with it. `key`: markerKey("disc", colour).
void filledMarker(QPainter& painter, const OverlayView& view, QPoint centre, const QColor& colour, const QString& key)
{
    constexpr int radius = 3;
    stampedMarker(painter, view, centre, key, radius,
                  [&colour](QPainter& on, QPoint at) {
                      useColour(on, colour);
                      marker(on, at, radius);
                  });
}

// A keypoint: a ring of `colour` in a ring of it. `key`: markerKey("rings", colour).
void keypointMarker(QPainter& painter, const OverlayView& view, QPoint centre, const QColor& colour,
                    const QString& key)
{
    stampedMarker(painter, view, centre, key, 5,
                  [&colour](QPainter& on, QPoint at) {
                      on.setPen(QPen(colour, penWidth));
                      on.setBrush(Qt::NoBrush);
                      marker(on, at, 1);
                      marker(on, at, 5);
                  });
}

// Text boxes of one font and colours, from stamps when the view has them and the text's ink
// stays inside its box (which the stamp then covers).
class TextBoxes {
public:
    TextBoxes(const OverlayView& view, const QFont& font, const QColor& textColour, const QColor& background)
        : view_(view), font_(font), metrics_(font), textColour_(textColour), background_(background),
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
        if (!stamping(painter, view_) || !view_.stamps->draw(painter, topLeft, keyPrefix_ + text, true, reach, paint))
            boxedText(painter, topLeft, text, textColour_, background_);
    }

private:
    const OverlayView& view_;
    QFont font_;
    QFontMetrics metrics_;
    QColor textColour_;
    QColor background_;
    QString keyPrefix_;
};

// Reach of a stroke beyond its geometry: the larger marker's radius and half the pen, and one
// more pixel for rounding.
constexpr int markerReach = 5 + penWidth;

// Whether anything drawn within `bounds` (canvas pixels) may show in the exposed area.
bool mayShow(const OverlayView& view, const QRect& bounds)
{
    return view.exposed.isEmpty() || view.exposed.intersects(bounds);
}

// Everything a stored polygon draws: its vertices and, since its number's anchor lies within its
// vertices' box (give or take one image pixel), the number box from there.
QRect polygonReach(const Workspace& ws, const tpolygon& polygon, int index, const OverlayView& view, int numberWidth)
{
    TPoint low = polygon.points.front();
    TPoint high = low;
    const auto extend = [&](TPoint p) {
        low = {std::min(low.X, p.X), std::min(low.Y, p.Y)};
        high = {std::max(high.X, p.X), std::max(high.Y, p.Y)};
    };
    for (const TPoint& p : polygon.points)
        extend(p);
    if (view.actionMode == 1 && index == ws.polygoneChanged)
        extend(ws.ch);
    const int anchorSlack = static_cast<int>(std::ceil(view.ratio)) + 1;
    const QPoint topLeft = toCanvas(low, view.ratio);
    const QPoint bottomRight = toCanvas(high, view.ratio);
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

void paintStoredPolygons(QPainter& painter, const Workspace& ws, const OverlayView& view)
{
    if (ws.indexImage < 0)
        return;
    const auto image = static_cast<std::size_t>(ws.indexImage);
    const double r = view.ratio;
    const TextBoxes numbers(view, numberFont(view.font), black, white);

    const auto& polygons = ws.imagesContent[image].polygones;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const tpolygon& polygon = polygons[i];
        const int index = static_cast<int>(i);
        if (polygon.points.empty())
            continue;  // no vertex, no number
        const int numberWidth = static_cast<int>(QString::number(i + 1).size()) * numberCellHeight;
        if (!mayShow(view, polygonReach(ws, polygon, index, view, numberWidth)))
            continue;
        QColor colour = red;
        if (view.actionMode == 2 && index == ws.polygoneSelected)
            colour = blue;
        else if (highlighted(ws.classe_polygones_selected, polygon.classe))
            colour = yellow;
        // Edges and markers are of one colour, opaque: the order among them changes no pixel.
        QVarLengthArray<QPoint, 32> vertices;
        for (std::size_t j = 0; j < polygon.points.size(); ++j) {
            const bool dragged = view.actionMode == 1 && index == ws.polygoneChanged &&
                                 static_cast<int>(j) == ws.pointChanged;
            vertices.push_back(toCanvas(dragged ? ws.ch : polygon.points[j], r));
        }
        QVarLengthArray<QLine, 32> edges;
        for (qsizetype j = 1; j < vertices.size(); ++j)
            edges.push_back(QLine(vertices[j - 1], vertices[j]));
        edges.push_back(QLine(vertices.back(), vertices.front()));
        painter.setPen(QPen(colour, penWidth));
        painter.drawLines(edges.data(), static_cast<int>(edges.size()));
        const QString disc = markerKey("disc", colour);
        for (const QPoint& vertex : vertices)
            filledMarker(painter, view, vertex, colour, disc);
        if (const auto anchor = centrePolygone(polygon))
            numbers.draw(painter, toCanvas(*anchor, r), QString::number(i + 1));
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
}

void paintAboveConstruction(QPainter& painter, const Workspace& ws, const OverlayView& view)
{
    if (ws.indexImage < 0)
        return;
    const auto image = static_cast<std::size_t>(ws.indexImage);
    const double r = view.ratio;
    QFont pointLabels = view.font;
    pointLabels.setPointSize(pointLabelPoints);
    const TextBoxes labels(view, pointLabels, textColourAfterPolygons(ws, view), yellow);
    const QFontMetrics& labelMetrics = labels.metrics();
    const QString rings = markerKey("rings", green);
    const auto& points = ws.pointsImages[image].points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const tpoint_& point = points[i];
        QColor colour = green;
        if (view.actionMode == 4 && static_cast<int>(i) == ws.pointselected)
            colour = blue;
        else if (highlighted(ws.classe_points_selected, point.classe))
            colour = yellow;
        const QPoint p = toCanvas(point.point, r);
        // The class's UTF-8 bytes are at least its characters, each at most twice the widest glyph or
        // the line height: a safe bound without measuring.
        const int labelLength = view.showPointClasses ? static_cast<int>(std::to_string(point.polygone).size() + point.classe.size()) : 0;
        if (!mayShow(view, pointReach(p, labelLength, 2 * std::max(labelMetrics.maxWidth(), labelMetrics.height()), labelMetrics.height())))
            continue;
        if (view.showPointClasses) {
            const QString label = QString::number(point.polygone) + QString::fromStdString(point.classe);
            const int w = labelMetrics.horizontalAdvance(label);
            labels.draw(painter, QPoint(p.x() - w / 2, p.y() - 20), label);
        }
        keypointMarker(painter, view, p, colour, colour == green ? rings : markerKey("rings", colour));
    }

    if (!(ws.rectangle_.topleft == TPoint{-1, -1}))
        filledMarker(painter, view, toCanvas(ws.rectangle_.topleft, r), cyan, markerKey("disc", cyan));

    painter.setBrush(Qt::NoBrush);
    const auto& rectangles = ws.rectangles[image].rectangles;
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
        const trectangle& rectangle = rectangles[i];
        QColor colour = green;
        if (view.actionMode == 6 && static_cast<int>(i) == ws.rectangleselected)
            colour = blue;
        else if (highlighted(ws.classe_rectangles_selected, rectangle.classe))
            colour = yellow;
        const QRect outline(toCanvas(rectangle.topleft, r), toCanvas(rectangle.bottomright, r));
        if (!mayShow(view, outline.normalized().adjusted(-penWidth, -penWidth, penWidth, penWidth)))
            continue;
        painter.setPen(QPen(colour, penWidth));
        painter.drawRect(outline);
    }
}

void paintOverlay(QPainter& painter, const Workspace& ws, const OverlayView& view)
{
    paintStoredPolygons(painter, ws, view);
    paintConstruction(painter, ws, view);
    paintAboveConstruction(painter, ws, view);
}

}  // namespace tracewell
