/*
 * Tracks the pointer over the canvas and, in the four modes that take an existing shape, finds the
 * vertex, polygon, keypoint or rectangle under it. It passes that to the canvas as a hover mark
 * and names it in the status bar. The canvas's moved signal drives the lookup. A newly chosen
 * action mode, or the pointer leaving the canvas, clears both the mark and the caption.
 * captionShown_ records whether the status bar holds this class's caption, so clearing never
 * removes a message shown by other code.
 */
#include "desktop/hover_wiring.hpp"

#include "desktop/canvas_widget.hpp"
#include "desktop/main_window.hpp"
#include "desktop/shapes_panel.hpp"
#include "editing/editing_context.hpp"
#include "editing/shape_picking.hpp"
#include "editing/vertex_drag.hpp"

#include <QStatusBar>

namespace tracewell {

HoverWiring::HoverWiring(MainWindow& window) : QObject(&window), window_(window)
{
    connect(&window.canvas(), &CanvasWidget::moved, this, &HoverWiring::moved);
    // After a mode change the old mark may name a shape the new mode would not take, so it is
    // dropped until the next move.
    connect(&window, &MainWindow::actionModeChosen, this, &HoverWiring::clear);
    // What a click would take is no longer under the pointer once it leaves the canvas.
    connect(&window.canvas(), &CanvasWidget::left, this, &HoverWiring::clear);
}

void HoverWiring::clear()
{
    window_.canvas().setHover({});
    showCaption({});
}

void HoverWiring::showCaption(const QString& caption)
{
    // Only its own caption is cleared: other messages of the status bar stay until their time.
    if (caption.isEmpty() && !captionShown_)
        return;
    // Set before the status bar is touched, so the next empty caption knows whether a clear is
    // owed.
    captionShown_ = !caption.isEmpty();
    if (captionShown_)
        window_.statusBar()->showMessage(caption);
    else
        window_.statusBar()->clearMessage();
}

void HoverWiring::moved(TPoint at)
{
    const Workspace& ws = window_.workspace();
    const int mode = window_.actionMode();
    HoverMark hover;
    QString caption;
    // Each branch below looks up the shape it found in the current image's lists, using the index
    // the picking function returned.
    const auto image = static_cast<std::size_t>(ws.indexImage);
    // A vertex being dragged is not hovered: the drag shows where it goes.
    if (mode == EditPolygon && ws.pointChanged == -1) {
        // vertexAt gives an optional pair of polygon index and vertex index: the mark keeps both,
        // and the caption names the polygon and its class.
        if (const auto vertex = vertexAt(ws, at)) {
            hover = {mode, vertex->first, vertex->second};
            caption = shapeCaption(ShapeKind::Polygon, vertex->first,
                                   ws.imagesContent[image].polygones[static_cast<std::size_t>(vertex->first)].classe, ws.langue);
        }
    } else if (mode == SelectPolygon) {
        if (const int32_t i = polygonAt(ws, at); i >= 0) {
            hover = {mode, i, -1};
            caption = shapeCaption(ShapeKind::Polygon, i, ws.imagesContent[image].polygones[static_cast<std::size_t>(i)].classe, ws.langue);
        }
    } else if (mode == SelectPoint) {
        if (const int32_t i = pointAt(ws, at); i >= 0) {
            hover = {mode, i, -1};
            caption = shapeCaption(ShapeKind::Point, i, ws.pointsImages[image].points[static_cast<std::size_t>(i)].classe, ws.langue);
        }
    } else if (mode == SelectRectangle) {
        if (const int32_t i = rectangleAt(ws, at); i >= 0) {
            hover = {mode, i, -1};
            caption = shapeCaption(ShapeKind::Rectangle, i, ws.rectangles[image].rectangles[static_cast<std::size_t>(i)].classe, ws.langue);
        }
    }
    // Sent even when nothing was found, as an empty mark and an empty caption, so the previous
    // move's mark and caption disappear.
    window_.canvas().setHover(hover);
    showCaption(caption);
}

}  // namespace tracewell
