#pragma once
// Selecting a shape of the current image by a press (modes 2, 4 and 6). A miss keeps the previous
// selection; with no image open nothing happens.

#include "model/annotations.hpp"

#include <cstdint>

namespace tracewell {

struct Workspace;

// What a press at `at` would take, without taking it: an index, or -1 (also with no image open).
int32_t polygonAt(const Workspace& ws, TPoint at);
int32_t pointAt(const Workspace& ws, TPoint at);
int32_t rectangleAt(const Workspace& ws, TPoint at);

// The first polygon containing the press, whatever its size.
void pickPolygon(Workspace& ws, TPoint at);

// The nearest point strictly closer than 5 pixels; ties to the first.
void pickPoint(Workspace& ws, TPoint at);

// The smallest rectangle containing the press, borders included; ties to the first.
void pickRectangle(Workspace& ws, TPoint at);

}  // namespace tracewell
