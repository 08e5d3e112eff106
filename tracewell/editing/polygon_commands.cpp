/*
 * Commands for the polygon being drawn: finishing it into the current image, discarding it, and
 * removing its last vertex. Only finishing runs as an observed change. Discarding and vertex
 * removal touch only the outline in progress.
 */
#include "editing/polygon_commands.hpp"

#include "foundations/texts.hpp"
#include "model/class_question.hpp"

namespace tracewell {

Outcome finishPolygon(EditingContext& context)
{
    Workspace& ws = context.ws;
    if (ws.polygone.points.size() < 3) {
        context.ui.error(tr(Text::PolygonNeedsThreePoints, ws.langue));
        return Outcome::Cancelled;
    }
    if (!hasCurrentImage(ws))
        return Outcome::Cancelled;
    return runChange(ws, context.observer, ChangeScope::CurrentImage, [&] {
        auto& polygones = ws.imagesContent[ws.indexImage].polygones;
        // Stored with an empty class, and the outline is cleared before the dialog, so the new
        // polygon shows while its class is asked.
        polygones.push_back({ws.polygone.points, {}});
        // The index is kept because the class is written by position after the dialog returns.
        const std::size_t added = polygones.size() - 1;
        ws.polygone.points.clear();
        ws.up.X = -1;
        ws.unselect();
        context.ui.repaint();

        const ClassAnswer answer = askNewShapeClass(ws, context.ui, ClassRequest{});
        ws.imagesContent[ws.indexImage].polygones[added].classe = answer.classe_;
        ws.derniere_classe_polygone = answer.classe_;
        return Outcome::Done;
    });
}

Outcome dropPolygon(EditingContext& context)
{
    context.ws.polygone.points.clear();
    context.ui.repaint();
    return Outcome::Done;
}

Outcome deleteLastVertex(EditingContext& context)
{
    auto& vertices = context.ws.polygone.points;
    // An empty outline gives Cancelled and no repaint.
    if (vertices.empty())
        return Outcome::Cancelled;
    vertices.pop_back();
    context.ui.repaint();
    return Outcome::Done;
}

}  // namespace tracewell
