#pragma once
// Moving one vertex of a stored polygon (mode 1): a press grabs the nearest vertex, the release
// puts it where the mouse is. Between the two, the canvas draws the vertex at `ch`.

#include "model/annotations.hpp"

#include <cstdint>
#include <optional>
#include <utility>

namespace tracewell {

struct Workspace;

// The vertex a press at `at` would grab: polygon and vertex index, or nothing.
std::optional<std::pair<int32_t, int32_t>> vertexAt(const Workspace& ws, TPoint at);

// Grabs the nearest vertex strictly closer than 6 pixels (ties to the first met) into
// polygoneChanged / pointChanged. Returns whether a vertex is held.
bool grabVertex(Workspace& ws, TPoint at);

// Stores the held vertex at `at` and releases it. Returns false when nothing was held.
bool dropVertex(Workspace& ws, TPoint at);

}  // namespace tracewell
