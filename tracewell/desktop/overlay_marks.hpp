#pragma once
// What the overlay painters draw shapes with: the colours and pen widths, markers and text boxes
// (copied from stamps where the target has them), and how far a shape's drawing reaches.

#include "desktop/canvas_overlay.hpp"
#include "desktop/shape_stamps.hpp"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tracewell::overlay {


inline const QColor red(255, 0, 0);
inline const QColor blue(0, 0, 255);
inline const QColor yellow(255, 255, 0);
inline const QColor green(0, 255, 0);
inline const QColor cyan(0, 255, 255);
inline const QColor white(255, 255, 255);
inline const QColor black(0, 0, 0);

constexpr int penWidth = 2;
constexpr int selectedPenWidth = 4;  // in class colours, so the selection stands out among coloured shapes
constexpr int fillAlpha = 56;        // of 255: the photo stays readable under a polygon's fill
constexpr int numberCellHeight = 24;  // line height of the polygon numbers, in pixels
constexpr int pointLabelPoints = 10;

// The font whose line height is the numbers' cell height (the em size is smaller than the cell).
inline QFont numberFont(const QFont& base)
{
    QFont font = base;
    int pixels = numberCellHeight;
    do {
        font.setPixelSize(pixels--);
    } while (pixels > 1 && QFontMetrics(font).height() > numberCellHeight);
    return font;
}

// Pen and brush of one colour: a marker is outlined and filled with it.
inline void useColour(QPainter& painter, const QColor& colour)
{
    painter.setPen(QPen(colour, penWidth));
    painter.setBrush(colour);
}

inline void marker(QPainter& painter, QPoint centre, int radius)
{
    painter.drawEllipse(QRectF(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius));
}

// Text with its top-left corner at `topLeft`, on a box of `background`.
inline void boxedText(QPainter& painter, QPoint topLeft, const QString& text, const QColor& textColour,
               const QColor& background)
{
    const QFontMetrics metrics(painter.font());
    const QRect box(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(box, background);
    painter.setPen(textColour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

inline bool stamping(const QPainter& painter, const PaintTarget& target)
{
    return target.stamps != nullptr && ShapeStamps::fits(painter);
}

// What a marker of `radius` may cover around its centre: the radius, half the pen and a pixel
// for rounding.
inline QRect stampReach(int radius)
{
    const int reach = radius + penWidth;
    return QRect(-reach, -reach, 2 * reach + 1, 2 * reach + 1);
}

// A marker painted by `paint` around a point, from a stamp when the view has them.
inline void stampedMarker(QPainter& painter, const PaintTarget& target, QPoint centre, const QString& key, int radius,
                   const std::function<void(QPainter&, QPoint)>& paint)
{
    if (!stamping(painter, target) ||
        !target.stamps->draw(
            painter, centre, key, false, [radius] { return stampReach(radius); },
            [&](QPainter& on) { paint(on, {}); }))
        paint(painter, centre);
}

inline QString markerKey(const char* kind, const QColor& colour)
{
    return QLatin1String(kind) + QLatin1Char(' ') + QString::number(colour.rgba());
}

// A disc of `colour`, outlined with it. `key` names the colour and the radius.
inline void filledMarker(QPainter& painter, const PaintTarget& target, QPoint centre, const QColor& colour, const QString& key,
                  int radius = 3)
{
    stampedMarker(painter, target, centre, key, radius,
                  [&colour, radius](QPainter& on, QPoint at) {
                      useColour(on, colour);
                      marker(on, at, radius);
                  });
}

// A keypoint: a ring of `colour` in a ring of it. `key`: markerKey("rings", colour).
inline void keypointMarker(QPainter& painter, const PaintTarget& target, QPoint centre, const QColor& colour,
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
        const auto paint = [&](QPainter& on) {
            on.setFont(font_);
            boxedText(on, {}, text, textColour_, background_);
        };
        const auto reach = [&]() -> std::optional<ShapeStamps::Reach> {
            const QRect box(0, 0, metrics_.horizontalAdvance(text), metrics_.height());
            const QRect ink = metrics_.tightBoundingRect(text).translated(0, metrics_.ascent());
            if (box.contains(ink))
                return box;
            return ShapeStamps::Reach(box, box.united(ink).adjusted(-2, -2, 2, 2), textColour_);
        };
        if (stamping(painter, target_) && target_.stamps->draw(painter, topLeft, keyPrefix_ + text, true, reach, paint))
            return;
        painter.setFont(font_);  // only here: setting a font costs more than copying a stamp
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
inline bool mayShow(const PaintTarget& target, const QRect& bounds)
{
    return target.exposed.isEmpty() || target.exposed.intersects(bounds);
}

// Everything a stored polygon draws: its vertices and, since its number's anchor lies within its
// vertices' box (give or take one image pixel), the number box from there.
inline QRect polygonReach(const tpolygon& polygon, int index, const PolygonsPaint& input, int numberWidth)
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
inline QRect pointReach(QPoint p, int labelLength, int charWidth, int labelHeight)
{
    const int halfLabel = labelLength * charWidth / 2 + 1;
    const int across = std::max(markerReach, halfLabel);
    const int above = labelLength > 0 ? std::max(markerReach, 20) : markerReach;
    const int below = std::max(markerReach, labelHeight - 20);
    return QRect(QPoint(p.x() - across, p.y() - above), QPoint(p.x() + across, p.y() + below));
}

inline bool highlighted(const std::string& selectedClass, const std::string& classe)
{
    return !selectedClass.empty() && selectedClass == classe;
}

// The colour of a shape that is neither selected nor highlighted.
inline QColor classColour(const ShapeLook& look, const std::string& classe, const QColor& classic)
{
    if (!look.classColours)
        return classic;
    const auto known = look.colours.find(classe);
    return known == look.colours.end() ? classic : QColor(known->second);
}

inline bool hidden(const ShapeLook& look, const std::string& classe)
{
    return look.hidden.count(classe) != 0;
}

// Black or white, whichever reads better on `background`.
inline QColor textOn(const QColor& background)
{
    return qGray(background.rgb()) > 140 ? black : white;
}

// The stroke width of a shape: a selected one is thicker in class colours.
inline int strokeWidth(const ShapeLook& look, bool selected)
{
    return selected && look.classColours ? selectedPenWidth : penWidth;
}

// Whether a name's box may be drawn over a shape whose box on the canvas is `shape`: in class
// colours only where it covers at most a quarter of it, so that the names never hide small
// objects; the classic look draws every name.
inline bool nameFits(const ShapeLook& look, const QFontMetrics& metrics, const QString& name, QSizeF shape)
{
    constexpr double share = 0.25;
    if (!look.classColours)
        return true;
    const double box = static_cast<double>(metrics.horizontalAdvance(name)) * metrics.height();
    return box <= share * shape.width() * shape.height();
}

// The polygon's number, followed by its class when the view shows classes and the class fits (see
// nameFits), then a model proposal's confidence. In class colours a middle dot parts the number
// and the class ("13 · 4"), so that a class made of digits never reads as part of the number; the
// classic look keeps a space.
inline QString polygonLabel(const ShapeLook& look, std::size_t index, const std::string& classe,
                            const QFontMetrics& metrics, QSizeF shape,
                            const std::optional<double>& proposal = std::nullopt)
{
    QString label = QString::number(index + 1);
    if (look.classNames && !classe.empty()) {
        const QString named = label + (look.classColours ? QStringLiteral(" \u00b7 ") : QStringLiteral(" ")) +
                              QString::fromStdString(classe);
        if (nameFits(look, metrics, named, shape))
            label = named;
    }
    if (proposal)
        label += QLatin1Char(' ') + QString::number(*proposal, 'f', 2);
    return label;
}

// A model's proposal is drawn dashed until it is accepted.
inline Qt::PenStyle outlineStyle(const std::optional<double>& proposal)
{
    return proposal ? Qt::DashLine : Qt::SolidLine;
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

}  // namespace tracewell::overlay
