/*
 * Finds the polygon nearest a position, and creates a keypoint whose class and linked polygon are
 * asked inside one change of the current image.
 */
#include "editing/point_creation.hpp"

#include "model/class_question.hpp"
#include "geometry/polygon_geometry.hpp"

namespace tracewell {

int32_t nearestPolygon(const Workspace& ws, TPoint at)
{
    const auto& polygones = ws.imagesContent[ws.indexImage].polygones;
    // Starts with a large sentinel and n at 0, so an image with no polygons gives 0. Ties keep the
    // earlier polygon, because only a strictly smaller distance replaces it.
    double best = 999999999.0;
    int32_t n = 0;
    for (std::size_t k = 0; k < polygones.size(); ++k) {
        const double d = distanceAPolygone(polygones[k], at);
        if (d < best) {
            best = d;
            n = static_cast<int32_t>(k + 1);
        }
    }
    return n;
}

Outcome createPoint(EditingContext& context, TPoint at)
{
    Workspace& ws = context.ws;
    if (!hasCurrentImage(ws))
        return Outcome::Cancelled;
    return runChange(ws, context.observer, ChangeScope::CurrentImage, [&] {
        const int32_t image = ws.indexImage;
        // A blank point is pushed and repainted first, so it shows while the dialog is open.
        ws.pointsImages[image].points.push_back({at, {}, 0});
        context.ui.repaint();

        ClassRequest request;
        request.pointsDialog = true;
        request.classe_par_defaut = ws.derniere_classe_points;
        request.n_polygones = static_cast<int32_t>(ws.imagesContent[image].polygones.size());
        request.poly = nearestPolygon(ws, at);
        const ClassAnswer answer = askNewShapeClass(ws, context.ui, request);

        // back() is the provisional point, replaced whole with the answer's class and polygon
        // number; the class also becomes the next default.
        ws.pointsImages[image].points.back() = {at, answer.classe_, answer.poly};
        ws.derniere_classe_points = answer.classe_;
        return Outcome::Done;
    });
}

}  // namespace tracewell
