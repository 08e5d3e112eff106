/*
 * Confines shapes to a picture's pixel grid. Polygons are cut by four Sutherland–Hodgman passes,
 * one per border, over a ring of Vertex records that mark the points made on a border. Those
 * points are rounded to whole pixels and clamped, repeated neighbours are merged, and rings left
 * with fewer than three vertices come back empty. Rectangles are dropped when wholly outside and
 * otherwise clamped corner by corner.
 */
#include "geometry/picture_clip.hpp"

#include <algorithm>
#include <cmath>

namespace tracewell {

bool insidePicture(TPoint p, PictureArea area)
{
    return p.X >= 0 && p.Y >= 0 && p.X < area.width && p.Y < area.height;
}

TPoint clampToPicture(TPoint p, PictureArea area)
{
    // The max with 0 keeps std::clamp's upper bound from falling below its lower one for an empty
    // picture; with width 640, x = 700 becomes 639.
    return {std::clamp(p.X, 0.0, std::max(area.width - 1.0, 0.0)), std::clamp(p.Y, 0.0, std::max(area.height - 1.0, 0.0))};
}

namespace {

struct Vertex {
    double x, y;
    bool made = false;  // where an edge meets a border: rounded to a pixel at the end
};

// One pass of Sutherland–Hodgman against the half plane where `inside` holds; `cross` gives where
// an edge meets the border line.
template <typename Inside, typename Cross>
std::vector<Vertex> clipAgainst(const std::vector<Vertex>& ring, Inside inside, Cross cross)
{
    std::vector<Vertex> out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vertex& a = ring[i];
        // The modulo pairs the last vertex with the first, so the closing edge is clipped too.
        const Vertex& b = ring[(i + 1) % ring.size()];
        if (inside(a)) {
            out.push_back(a);
            if (!inside(b))
                out.push_back(cross(a, b));
        } else if (inside(b)) {
            out.push_back(cross(a, b));
        }
    }
    return out;
}

Vertex atX(const Vertex& a, const Vertex& b, double x)
{
    // Only called for an edge with one end on each side of the border, so b.x differs from a.x; a
    // = (-10, 0), b = (10, 20) meets x = 0 at y = 10.
    return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x), true};
}

Vertex atY(const Vertex& a, const Vertex& b, double y)
{
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y, true};
}

}  // namespace

std::vector<TPoint> clipPolygonToPicture(const std::vector<TPoint>& vertices, PictureArea area)
{
    if (std::all_of(vertices.begin(), vertices.end(), [&](TPoint p) { return insidePicture(p, area); }))
        return vertices;
    const double right = area.width - 1;
    const double bottom = area.height - 1;
    std::vector<Vertex> ring;
    for (const TPoint p : vertices)
        ring.push_back({p.X, p.Y});
    ring = clipAgainst(ring, [](const Vertex& v) { return v.x >= 0; }, [](const Vertex& a, const Vertex& b) { return atX(a, b, 0); });
    ring = clipAgainst(ring, [&](const Vertex& v) { return v.x <= right; }, [&](const Vertex& a, const Vertex& b) { return atX(a, b, right); });
    ring = clipAgainst(ring, [](const Vertex& v) { return v.y >= 0; }, [](const Vertex& a, const Vertex& b) { return atY(a, b, 0); });
    ring = clipAgainst(ring, [&](const Vertex& v) { return v.y <= bottom; }, [&](const Vertex& a, const Vertex& b) { return atY(a, b, bottom); });

    std::vector<TPoint> clipped;
    for (const Vertex& v : ring) {
        const TPoint p = v.made ? clampToPicture({std::nearbyint(v.x), std::nearbyint(v.y)}, area) : TPoint{v.x, v.y};
        if (clipped.empty() || !(clipped.back() == p))
            clipped.push_back(p);
    }
    // The ring is closed, so a last vertex equal to the first is a repeat too.
    while (clipped.size() > 1 && clipped.back() == clipped.front())
        clipped.pop_back();
    if (clipped.size() < 3)
        clipped.clear();
    return clipped;
}

std::optional<trectangle> clipRectangleToPicture(const trectangle& rectangle, PictureArea area)
{
    const TPoint topleft = rectangle.topleft;
    const TPoint bottomright = rectangle.bottomright;
    // Catches shapes wholly left of, above, right of or below the picture; otherwise (-5, -5)–(50,
    // 120) in a 100 by 100 picture becomes (0, 0)–(50, 99).
    if (bottomright.X < 0 || bottomright.Y < 0 || topleft.X >= area.width || topleft.Y >= area.height)
        return std::nullopt;
    return trectangle{clampToPicture(topleft, area), clampToPicture(bottomright, area), rectangle.classe};
}

}  // namespace tracewell
