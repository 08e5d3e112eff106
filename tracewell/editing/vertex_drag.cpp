/*
 * Drags one polygon vertex of the current image, with two workspace fields as the grab state:
 * polygoneChanged and pointChanged hold the polygon and vertex index between press and release, -1
 * meaning none. vertexAt searches every vertex of every polygon, grabVertex stores a hit, and
 * dropVertex writes the new position and then clears both fields whether it stored anything or
 * not.
 */
#include "editing/vertex_drag.hpp"

#include "editing/editing_context.hpp"

#include <cmath>
#include <cstdlib>

namespace tracewell {

namespace {

constexpr double grabRadius = 6.0;

}  // namespace

std::optional<std::pair<int32_t, int32_t>> vertexAt(const Workspace& ws, TPoint at)
{
    if (!hasCurrentImage(ws))
        return std::nullopt;
    const auto& polygones = ws.imagesContent[ws.indexImage].polygones;
    double best = 99999999.0;
    std::optional<std::pair<int32_t, int32_t>> nearest;
    for (std::size_t i = 0; i < polygones.size(); ++i) {
        const auto& vertices = polygones[i].points;
        for (std::size_t j = 0; j < vertices.size(); ++j) {
            const double dx = std::abs(vertices[j].X - at.X);
            const double dy = std::abs(vertices[j].Y - at.Y);
            // Vertex (0,0) and a press at (3,4) give d = 5, inside the grab radius of 6.
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < grabRadius && d < best) {
                best = d;
                nearest = std::pair(static_cast<int32_t>(i), static_cast<int32_t>(j));
            }
        }
    }
    return nearest;
}

bool grabVertex(Workspace& ws, TPoint at)
{
    if (const auto vertex = vertexAt(ws, at)) {
        ws.polygoneChanged = vertex->first;
        ws.pointChanged = vertex->second;
    }
    // A miss leaves any earlier grab in place, so the result tells whether a vertex is held, not
    // whether this press grabbed one.
    return ws.pointChanged != -1;
}

bool dropVertex(Workspace& ws, TPoint at)
{
    if (ws.pointChanged == -1)
        return false;
    // The image may have changed under a held button (a key switches images): drop nothing then.
    const bool held = hasCurrentImage(ws) && isSelected(ws.polygoneChanged, ws.imagesContent[ws.indexImage].polygones.size());
    if (held) {
        auto& vertices = ws.imagesContent[ws.indexImage].polygones[ws.polygoneChanged].points;
        // The vertex index is checked on its own because the held polygon may now have fewer
        // vertices than when it was grabbed.
        if (isSelected(ws.pointChanged, vertices.size()))
            vertices[ws.pointChanged] = at;
    }
    // Cleared even when nothing was stored, so a stale grab never carries over to the next press.
    ws.pointChanged = -1;
    ws.polygoneChanged = -1;
    return held;
}

}  // namespace tracewell
