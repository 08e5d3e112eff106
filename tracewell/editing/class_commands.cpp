/*
 * Commands that act on one class of one shape kind across every image, plus the emptying of all
 * points. Each first asks the user through the Ui and returns Cancelled when no answer comes. Only
 * then does it change shapes, inside runChange with AllImages scope, so the observer sees one
 * change. Setting the highlight itself happens outside any change.
 */
#include "editing/class_commands.hpp"

#include "foundations/texts.hpp"

#include <algorithm>

namespace tracewell {

namespace {

// Polygon is the fall-through after the switch, so any kind value other than Point and Rectangle
// selects the polygon highlight.
std::string& highlightOf(Workspace& ws, ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::Point: return ws.classe_points_selected;
    case ShapeKind::Rectangle: return ws.classe_rectangles_selected;
    case ShapeKind::Polygon: break;
    }
    return ws.classe_polygones_selected;
}

// Works on any per-image list through a member pointer such as &timagesPoints::points, removing
// each shape whose class equals `classe` exactly.
template <typename PerImage, typename Shapes>
void eraseClass(std::vector<PerImage>& perImage, Shapes PerImage::*shapes, const std::string& classe)
{
    for (PerImage& image : perImage)
        std::erase_if(image.*shapes, [&](const auto& shape) { return shape.classe == classe; });
}

}  // namespace

Outcome selectClassShapes(EditingContext& context, ShapeKind kind)
{
    Workspace& ws = context.ws;
    // Rectangle class lists are rebuilt as an observed change before the chooser opens, so it
    // offers current classes; this happens even if the user then cancels.
    if (kind == ShapeKind::Rectangle) {
        runChange(ws, context.observer, ChangeScope::CurrentImage, [&] {
            updateClasses(ws);
            return Outcome::Done;
        });
    }
    const auto chosen = context.ui.chooseClass(classesOf(ws, kind));
    if (!chosen)
        return Outcome::Cancelled;
    highlightOf(ws, kind) = *chosen;
    context.ui.repaint();
    return Outcome::Done;
}

Outcome deleteClassShapes(EditingContext& context, ShapeKind kind)
{
    Workspace& ws = context.ws;
    const auto chosen = context.ui.chooseClass(classesOf(ws, kind));
    if (!chosen)
        return Outcome::Cancelled;
    return runChange(ws, context.observer, ChangeScope::AllImages, [&] {
        switch (kind) {
        case ShapeKind::Point: eraseClass(ws.pointsImages, &timagesPoints::points, *chosen); break;
        case ShapeKind::Rectangle: eraseClass(ws.rectangles, &timagesRectangles::rectangles, *chosen); break;
        case ShapeKind::Polygon: eraseClass(ws.imagesContent, &timagesPolygons::polygones, *chosen); break;
        }
        updateClasses(ws);
        // The repaint happens inside the change, before the observer's afterChange.
        context.ui.repaint();
        return Outcome::Done;
    });
}

Outcome removeAllPoints(EditingContext& context)
{
    Workspace& ws = context.ws;
    if (!context.ui.confirm(tr(Text::ConfirmRemoveAllPoints, ws.langue)))
        return Outcome::Cancelled;
    return runChange(ws, context.observer, ChangeScope::AllImages, [&] {
        for (timagesPoints& image : ws.pointsImages)
            image.points.clear();
        context.ui.repaint();
        return Outcome::Done;
    });
}

}  // namespace tracewell
