#pragma once
// Creating a keypoint with a press (mode 3): the point shows while its class is asked.

#include "editing/editing_context.hpp"

namespace tracewell {

// Number (1-based) of the polygon of the current image nearest to `at`, the first containing it
// when several do; 0 when the image has no polygon.
int32_t nearestPolygon(const Workspace& ws, TPoint at);

// Adds a provisional point at `at`, asks its class and polygon, then stores the completed point.
// Nothing happens with no image open.
Outcome createPoint(EditingContext& context, TPoint at);

}  // namespace tracewell
