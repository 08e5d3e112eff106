#pragma once
// Snap to edges: the edges of a polygon replaced by the path along the picture's edges between
// their two vertices, which stay as anchors, where that path stays close and is stronger
// (outline_snap). For the selected polygon (a button), and for every polygon of every image
// (tracewell-batch snap).

#include "editing/editing_context.hpp"
#include "outline/edge_picture.hpp"

#include <cstddef>
#include <cstdint>

namespace tracewell {

// The selected polygon (action mode 2, else the no-selection message) snapped: one change. An
// unreadable picture is reported and changes nothing.
Outcome snapSelectedPolygon(EditingContext& context, int32_t actionMode, EdgePictureCache& pictures,
                            double epsilon);

struct SnapReport {
    std::size_t images = 0;           // images with polygons that were snapped
    std::size_t polygons = 0;         // polygons snapped
    std::size_t changed = 0;          // of them, those whose vertices changed
    std::size_t verticesBefore = 0;
    std::size_t verticesAfter = 0;
    std::size_t unreadable = 0;       // images left as they were: their picture cannot be read
};

// Every polygon of every image, one progress line per image; an unreadable picture is a warning
// and its image stays as it was. One change over all images.
SnapReport snapAllPolygons(EditingContext& context, double epsilon);

}  // namespace tracewell
