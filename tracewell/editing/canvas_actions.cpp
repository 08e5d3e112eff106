#include "editing/canvas_actions.hpp"

#include "editing/point_creation.hpp"
#include "editing/rectangle_placement.hpp"
#include "editing/shape_picking.hpp"
#include "editing/vertex_drag.hpp"

namespace tracewell {

void changeActionMode(Workspace& ws, Ui& ui, int32_t mode)
{
    // No straight rubber band in these modes: the outline tools draw their own path.
    if (mode == EditPolygon || mode == MagneticPolygonMode || mode == FreehandPolygonMode)
        ws.up.X = -1;
    if (mode != SelectPolygon)
        ws.polygoneSelected = -1;
    if (mode != SelectPoint)
        ws.pointselected = -1;
    if (mode != SelectRectangle)
        ws.rectangleselected = -1;
    ui.repaint();
}

void CanvasActions::setActionMode(int32_t mode)
{
    mode_ = static_cast<ActionMode>(mode);
    changeActionMode(context_.ws, context_.ui, mode);
}

TPoint CanvasActions::inPicture(TPoint at)
{
    const std::optional<PictureArea> area = picture_.of(context_.ws);
    return area ? clampToPicture(at, *area) : at;
}

void CanvasActions::press(TPoint at)
{
    Workspace& ws = context_.ws;
    at = inPicture(at);
    switch (mode_) {
    case CreatePolygon:
        // Collected even with no image open; the next folder opening empties them. A click on the
        // last vertex (a double click, a second press on the same pixel) adds no zero-length edge.
        if (ws.polygone.points.empty() || !(ws.polygone.points.back() == at))
            ws.polygone.points.push_back(at);
        break;
    case EditPolygon: grabVertex(ws, at); break;
    case SelectPolygon: pickPolygon(ws, at); break;
    case CreatePoint: createPoint(context_, at); break;
    case SelectPoint: pickPoint(ws, at); break;
    case AddRectangle: placeRectangleCorner(context_, at); break;
    case SelectRectangle: pickRectangle(ws, at); break;
    default: break;
    }
}

bool CanvasActions::move(TPoint at)
{
    Workspace& ws = context_.ws;
    at = inPicture(at);
    if (mode_ == CreatePolygon) {
        const bool shown = !ws.polygone.points.empty() && !(ws.up == at);
        ws.up = at;
        return shown;
    }
    // A dragged vertex and the outline of a rectangle being placed follow the mouse.
    const bool follows = (mode_ == EditPolygon && ws.pointChanged != -1) ||
                         (mode_ == AddRectangle && !(ws.rectangle_.topleft == TPoint{-1, -1}));
    const bool shown = follows && !(ws.ch == at);
    ws.ch = at;
    return shown;
}

void CanvasActions::release(TPoint at, bool dragged)
{
    at = inPicture(at);
    Workspace& ws = context_.ws;
    if (mode_ == AddRectangle) {
        if (dragged)
            finishDraggedRectangle(context_, at);
        return;
    }
    if (ws.pointChanged == -1)
        return;
    if (mode_ != EditPolygon) {
        // The mode changed under the held button: nothing moves.
        ws.pointChanged = -1;
        ws.polygoneChanged = -1;
        return;
    }
    runChange(ws, context_.observer, ChangeScope::CurrentImage,
              [&] { return dropVertex(ws, at) ? Outcome::Done : Outcome::Cancelled; });
}

}  // namespace tracewell
