/*
 * Commands acting on the three selection indices kept in the workspace, each honoured only while
 * the action mode is the matching select mode. The three deletions share one template that checks
 * the mode and the index, erases inside runChange and resets the index to -1. Showing and changing
 * a class go through selectedIn, which yields -1 for a wrong mode or an index that fails
 * isSelected. Class changes ask through askShapeClass and write the answer back into the shape.
 */
#include "editing/selection_commands.hpp"

#include "foundations/texts.hpp"
#include "model/class_question.hpp"
#include "geometry/polygon_geometry.hpp"

#include <optional>

namespace tracewell {

namespace {

// The index selected in `mode` when it is `wanted` and the selection lies within `list`, else -1.
template <typename List>
int32_t selectedIn(const List& list, int32_t selected, int32_t mode, int32_t wanted)
{
    // An index held while another mode is active, or one that fails isSelected against the list's
    // size, yields -1.
    return mode == wanted && isSelected(selected, list.size()) ? selected : -1;
}

template <typename List>
Outcome deleteSelected(EditingContext& context, List& list, int32_t& selected, bool modeMatches, Text noSelection)
{
    // The mode is checked first, so a selection left from another mode is never erased; on failure
    // only a translated message is shown and runChange is never entered.
    if (!modeMatches || !isSelected(selected, list.size())) {
        context.ui.error(tr(noSelection, context.ws.langue));
        return Outcome::Cancelled;
    }
    return runChange(context.ws, context.observer, ChangeScope::CurrentImage, [&] {
        // Erasing shifts every later shape down by one, so the index is reset rather than left
        // pointing at a neighbour.
        list.erase(list.begin() + selected);
        selected = -1;
        context.ui.repaint();
        return Outcome::Done;
    });
}

// The list of the current image, or an empty one with no image open.
template <typename List>
List& listOfCurrent(std::vector<List>& perImage, const Workspace& ws, List& none)
{
    // The caller owns `none`, so with no image open the delete path sees an empty list and reports
    // no selection instead of indexing an image that is not there.
    return hasCurrentImage(ws) ? perImage[ws.indexImage] : none;
}

}  // namespace

Outcome deleteSelectedPolygon(EditingContext& context, int32_t actionMode)
{
    Workspace& ws = context.ws;
    timagesPolygons none;
    auto& list = listOfCurrent(ws.imagesContent, ws, none).polygones;
    return deleteSelected(context, list, ws.polygoneSelected, actionMode == SelectPolygon, Text::NoPolygonSelected);
}

Outcome deleteSelectedPoint(EditingContext& context, int32_t actionMode)
{
    Workspace& ws = context.ws;
    timagesPoints none;
    auto& list = listOfCurrent(ws.pointsImages, ws, none).points;
    return deleteSelected(context, list, ws.pointselected, actionMode == SelectPoint, Text::NoPointSelected);
}

Outcome deleteSelectedRectangle(EditingContext& context, int32_t actionMode)
{
    Workspace& ws = context.ws;
    timagesRectangles none;
    auto& list = listOfCurrent(ws.rectangles, ws, none).rectangles;
    return deleteSelected(context, list, ws.rectangleselected, actionMode == SelectRectangle, Text::NoRectangleSelected);
}

Outcome showSelectedClass(EditingContext& context, int32_t actionMode, ShapeKind kind)
{
    const Workspace& ws = context.ws;
    if (!hasCurrentImage(ws))
        return Outcome::Cancelled;
    const auto& polygones = ws.imagesContent[ws.indexImage].polygones;
    const auto& points = ws.pointsImages[ws.indexImage].points;
    const auto& rectangles = ws.rectangles[ws.indexImage].rectangles;
    // Stays empty when the mode does not match the kind or nothing valid is selected, so the
    // command cancels without any message.
    std::optional<std::string> classe;
    switch (kind) {
    case ShapeKind::Polygon:
        if (const int32_t i = selectedIn(polygones, ws.polygoneSelected, actionMode, SelectPolygon); i != -1)
            classe = polygones[i].classe;
        break;
    case ShapeKind::Point:
        if (const int32_t i = selectedIn(points, ws.pointselected, actionMode, SelectPoint); i != -1)
            classe = points[i].classe;
        break;
    case ShapeKind::Rectangle:
        if (const int32_t i = selectedIn(rectangles, ws.rectangleselected, actionMode, SelectRectangle); i != -1)
            classe = rectangles[i].classe;
        break;
    }
    if (!classe)
        return Outcome::Cancelled;
    context.ui.message(*classe);
    return Outcome::Done;
}

Outcome changeSelectedClass(EditingContext& context, int32_t actionMode)
{
    Workspace& ws = context.ws;
    // The class lists are rebuilt inside the change, so the rebuild belongs to the same change
    // even when no image is open or nothing is selected.
    return runChange(ws, context.observer, ChangeScope::CurrentImage, [&] {
        updateClasses(ws);
        if (!hasCurrentImage(ws))
            return Outcome::Done;
        auto& polygones = ws.imagesContent[ws.indexImage].polygones;
        auto& points = ws.pointsImages[ws.indexImage].points;
        auto& rectangles = ws.rectangles[ws.indexImage].rectangles;
        ClassRequest request;
        // The else-if chain asks for at most one shape, the first in the order polygon, point,
        // rectangle.
        if (const int32_t i = selectedIn(polygones, ws.polygoneSelected, actionMode, SelectPolygon); i != -1) {
            request.classe_par_defaut = polygones[i].classe;
            const ClassAnswer answer = askShapeClass(ws, context.ui, request);
            polygones[i] = recopiePolygone(polygones[i], answer.classe_);
        } else if (const int32_t j = selectedIn(points, ws.pointselected, actionMode, SelectPoint); j != -1) {
            request.pointsDialog = true;
            request.classe_par_defaut = points[j].classe;
            // The point dialog gets the polygon count and the point's current polygon, so the
            // polygon can be asked again with that as its default.
            request.n_polygones = static_cast<int32_t>(polygones.size());
            request.poly = points[j].polygone;
            const ClassAnswer answer = askShapeClass(ws, context.ui, request);
            // The point keeps its position; its class and polygon both come from the answer.
            points[j] = {points[j].point, answer.classe_, answer.poly};
        } else if (const int32_t k = selectedIn(rectangles, ws.rectangleselected, actionMode, SelectRectangle); k != -1) {
            request.rect_dialog = true;
            request.classe_par_defaut = rectangles[k].classe;
            rectangles[k].classe = askShapeClass(ws, context.ui, request).classe_;
        }
        return Outcome::Done;
    });
}

Outcome unselectAll(EditingContext& context)
{
    Workspace& ws = context.ws;
    // Only indices and class highlights change here, outside runChange.
    ws.pointselected = -1;
    ws.polygoneSelected = -1;
    ws.rectangleselected = -1;
    ws.classe_points_selected.clear();
    ws.classe_polygones_selected.clear();
    ws.classe_rectangles_selected.clear();
    context.ui.repaint();
    return Outcome::Done;
}

}  // namespace tracewell
