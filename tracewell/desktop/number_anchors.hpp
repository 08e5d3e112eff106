#pragma once
// The anchors of the polygons' numbers, worked out once for a list of polygons: an anchor walks
// every edge pixel by pixel, too slow to repeat on every paint of a polygon of a million vertices.

#include "geometry/polygon_geometry.hpp"
#include "model/annotations.hpp"

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

namespace tracewell {

class NumberAnchors {
public:
    // Forgets every anchor: the list of polygons changed.
    void clear()
    {
        const std::lock_guard lock(mutex_);
        anchors_.clear();
    }

    // The anchor of `polygon`, the `index`-th of the list; nothing for a polygon without vertices.
    // Painters of several threads may ask at once: the canvas paints a large area in bands.
    std::optional<TPoint> of(const tpolygon& polygon, std::size_t index)
    {
        const std::lock_guard lock(mutex_);
        if (anchors_.size() <= index)
            anchors_.resize(index + 1);
        std::optional<std::optional<TPoint>>& kept = anchors_[index];
        if (!kept)
            kept = centrePolygone(polygon);
        return *kept;
    }

private:
    std::mutex mutex_;  // over the anchors
    std::vector<std::optional<std::optional<TPoint>>> anchors_;  // by index; unset: not worked out yet
};

}  // namespace tracewell
