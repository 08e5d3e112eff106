#pragma once
// The buttons that work on the polygon under construction.

#include "editing/editing_context.hpp"

namespace tracewell {

// Stores the polygon under construction (3 vertices at least, else a message and the vertices
// stay) on the current image and asks its class. With no image open the vertices stay.
Outcome finishPolygon(EditingContext& context);

// Drops every vertex of the polygon under construction.
Outcome dropPolygon(EditingContext& context);

// Removes the last vertex of the polygon under construction, when it has one.
Outcome deleteLastVertex(EditingContext& context);

}  // namespace tracewell
