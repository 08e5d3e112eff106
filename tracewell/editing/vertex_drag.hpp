#pragma once
// Moving one vertex of a stored polygon (mode 1): a press grabs the nearest vertex, the release
// puts it where the mouse is. Between the two, the canvas draws the vertex at `ch`.

#include "model/annotations.hpp"

namespace tracewell {

struct Workspace;

// Grabs the nearest vertex strictly closer than 6 pixels (ties to the first met) into
// polygoneChanged / pointChanged. Returns whether a vertex is held.
bool grabVertex(Workspace& ws, TPoint at);

// Stores the held vertex at `at` and releases it. Returns false when nothing was held.
bool dropVertex(Workspace& ws, TPoint at);

}  // namespace tracewell
