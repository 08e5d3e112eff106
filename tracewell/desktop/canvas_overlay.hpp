#pragma once
// The shapes drawn over the picture: polygons with their numbers, the polygon under construction
// and its rubber band, keypoints, the first corner of a rectangle being placed, rectangles.

#include "model/annotations.hpp"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class QPainter;

namespace tracewell {

class ShapeStamps;
struct Workspace;

// How the shapes are coloured and labelled. The default is the classic look: polygons red with a
// number, keypoints and rectangles green, every class shown.
struct ShapeLook {
    bool classColours = false;            // each shape in its class's colour, the selection thicker
    bool fillPolygons = false;            // a light fill of that colour inside the polygons
    bool classNames = false;              // the class beside each polygon number and on each rectangle
    std::map<std::string, QRgb> colours;  // by class; a class missing here takes the classic colour
    std::set<std::string> hidden;         // classes whose shapes are not drawn
    bool operator==(const ShapeLook&) const = default;
};

// The shape or vertex a press would take, drawn stronger before the press: the mode it was found
// for (2 polygon, 4 keypoint, 6 rectangle, 1 a polygon's vertex) and its indices; mode -1: none.
struct HoverMark {
    int mode = -1;
    int32_t shape = -1;
    int32_t vertex = -1;
    bool operator==(const HoverMark&) const = default;
};

struct OverlayView {
    double ratio = 0.5;            // canvas pixels per image pixel
    int actionMode = 0;            // selection highlights show only in their own mode
    bool showPointClasses = false;
    QFont font;                    // the window font
    QColor fontColour;             // the window-text colour
    ShapeLook look;
    QRect exposed;                 // shapes that cannot reach it are skipped; an empty one skips none
    ShapeStamps* stamps = nullptr;  // when set, markers and text boxes are copied from its stamps
};

class NumberAnchors;

// Where a cached painter draws: the area it must cover and the stamps it may copy from.
struct PaintTarget {
    QRect exposed;                  // what cannot reach it is skipped; an empty one skips nothing
    ShapeStamps* stamps = nullptr;  // when set, markers and text boxes are copied from its stamps
    NumberAnchors* anchors = nullptr;  // when set, the polygons' number anchors are kept there
};

// Everything the stored polygons are drawn from besides the list itself. The canvas keeps the
// last one it drew its lower layer with and draws the layer again only when it differs, so the
// painter reads nothing else.
struct PolygonsPaint {
    double ratio = 0.5;
    int selected = -1;             // drawn as selected: polygoneSelected in action mode 2
    int dragged = -1;              // polygoneChanged in action mode 1
    int draggedVertex = -1;        // pointChanged in action mode 1
    TPoint ch;                     // where the dragged vertex is drawn
    std::string highlightedClass;  // classe_polygones_selected
    QFont font;
    ShapeLook look;
    bool operator==(const PolygonsPaint&) const = default;
};

// The same for what is drawn above the shape under construction.
struct AbovePaint {
    double ratio = 0.5;
    int selectedPoint = -1;       // pointselected in action mode 4
    int selectedRectangle = -1;   // rectangleselected in action mode 6
    std::string highlightedPointClass;
    std::string highlightedRectangleClass;
    TPoint firstCorner{-1, -1};   // of the rectangle being placed
    bool showPointClasses = false;
    QColor textColour;            // of the keypoint labels
    QFont font;
    ShapeLook look;
    bool operator==(const AbovePaint&) const = default;
};

PolygonsPaint polygonsPaint(const Workspace& ws, const OverlayView& view);
AbovePaint abovePaint(const Workspace& ws, const OverlayView& view);

// Round(v * ratio), halves to even, on both axes.
QPoint toCanvas(TPoint v, double ratio);

// Draws every shape of the current image in the fixed order; later shapes cover earlier ones.
// The three steps below, in this order.
void paintOverlay(QPainter& painter, const Workspace& ws, const OverlayView& view);

// The part of the stored polygons a paint draws. While a vertex is dragged the canvas keeps what
// stays in place and draws only what moves; the parts drawn in this order give the pixels of All.
enum class PolygonsPart {
    All,
    Before,        // the polygons before the dragged one
    DraggedFill,   // the dragged polygon's fill, when the look fills polygons
    StillOutline,  // the dragged polygon's edges and markers away from the dragged vertex
    Moving,        // the dragged vertex and its two edges, the dragged polygon's number, the polygons after it
};

// Whether `input` drags a vertex of one of `polygons`, so that it can be drawn in parts.
bool splitsDrag(const PolygonsPaint& input, const std::vector<tpolygon>& polygons);

// The stored polygons of the current image with their numbers. The dragged polygon's outline is
// of one opaque colour drawn without antialiasing: StillOutline may be drawn on a transparent
// layer and that layer laid over the fill.
void paintStoredPolygons(QPainter& painter, const std::vector<tpolygon>& polygons, const PolygonsPaint& input,
                         const PaintTarget& target, PolygonsPart part = PolygonsPart::All);
// The polygon under construction and its rubber band: what a mouse move changes.
void paintConstruction(QPainter& painter, const Workspace& ws, const OverlayView& view);
// Keypoints, the first corner of a rectangle being placed, rectangles.
void paintAboveConstruction(QPainter& painter, const std::vector<tpoint_>& points,
                            const std::vector<trectangle>& rectangles, const AbovePaint& input, const PaintTarget& target);

// The hovered shape or vertex, over everything else; a mark beyond the lists draws nothing.
void paintHover(QPainter& painter, const Workspace& ws, const OverlayView& view, const HoverMark& hover);

// The text colour the keypoint labels take: black once a polygon number is drawn, else the window's.
QColor textColourAfterPolygons(const Workspace& ws, const OverlayView& view);

}  // namespace tracewell
