#pragma once
// The anchors of the polygons' numbers, worked out once for a list of polygons: an anchor walks
// every edge pixel by pixel, too slow to repeat on every paint of a polygon of a million vertices.

#include "geometry/polygon_geometry.hpp"
#include "model/annotations.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace tracewell {

class NumberAnchors {
public:
    // Forgets every anchor: the list of polygons changed.
    void clear() { anchors_.clear(); }

    // The anchor of `polygon`, the `index`-th of the list; nothing for a polygon without vertices.
    std::optional<TPoint> of(const tpolygon& polygon, std::size_t index)
    {
        if (anchors_.size() <= index)
            anchors_.resize(index + 1);
        std::optional<std::optional<TPoint>>& kept = anchors_[index];
        if (!kept)
            kept = centrePolygone(polygon);
        return *kept;
    }

private:
    std::vector<std::optional<std::optional<TPoint>>> anchors_;  // by index; unset: not worked out yet
};

}  // namespace tracewell
