/*
 * Places a rectangle on the current image in two steps that share ws.rectangle_: a topleft of
 * {-1,-1} means no corner waits, so the first call only stores the corner, and the second
 * completes the rectangle, stores it and asks its class inside runChange, which makes all of that
 * one change.
 */
#include "editing/rectangle_placement.hpp"

#include "model/class_question.hpp"

#include <utility>

namespace tracewell {

namespace {

bool cornerPlaced(const Workspace& ws)
{
    return !(ws.rectangle_.topleft == TPoint{-1, -1});
}

// Both corners belong to the rectangle; a zero width or height is kept.
void normalise(trectangle& r)
{
    if (r.topleft.X > r.bottomright.X)
        std::swap(r.topleft.X, r.bottomright.X);
    if (r.topleft.Y > r.bottomright.Y)
        std::swap(r.topleft.Y, r.bottomright.Y);
}

}  // namespace

Outcome placeRectangleCorner(EditingContext& context, TPoint at)
{
    Workspace& ws = context.ws;
    if (!hasCurrentImage(ws))
        return Outcome::Cancelled;
    if (!cornerPlaced(ws)) {
        ws.rectangle_.topleft = at;
        // Bottomright is reset so no corner from an earlier rectangle stays in the pending one.
        ws.rectangle_.bottomright = {-1, -1};
        return Outcome::Done;
    }
    // The rectangle is pushed and repainted before the class dialog, so it shows while the class
    // is asked; the copy in the list is then overwritten with the classified one. Presses at
    // (50,80) then (10,20) store topleft (10,20) and bottomright (50,80).
    return runChange(ws, context.observer, ChangeScope::CurrentImage, [&] {
        const int32_t image = ws.indexImage;
        ws.rectangle_.bottomright = at;
        normalise(ws.rectangle_);
        ws.rectangles[image].rectangles.push_back(ws.rectangle_);
        context.ui.repaint();

        ClassRequest request;
        request.rect_dialog = true;
        ws.rectangle_.classe = askNewShapeClass(ws, context.ui, request).classe_;
        ws.rectangles[image].rectangles.back() = ws.rectangle_;
        // Resetting topleft ends the pair, so the next press starts a new rectangle.
        ws.rectangle_.topleft = {-1, -1};
        updateClasses(ws);
        return Outcome::Done;
    });
}

Outcome finishDraggedRectangle(EditingContext& context, TPoint at)
{
    if (!cornerPlaced(context.ws))
        return Outcome::Cancelled;
    return placeRectangleCorner(context, at);
}

}  // namespace tracewell
