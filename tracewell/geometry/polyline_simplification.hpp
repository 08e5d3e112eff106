#pragma once
// Douglas-Peucker simplification: drops the vertices that lie within `epsilon` pixels of the line
// their neighbours would draw without them, so a traced outline keeps its shape with tens of
// vertices instead of one per pixel.

#include "model/annotations.hpp"

#include <vector>

namespace tracewell {

// An open line: the first and last vertices always stay. Consecutive equal vertices go first.
std::vector<TPoint> simplifyPolyline(const std::vector<TPoint>& line, double epsilon);

// A closed ring (the last vertex joins the first, and is not repeated): the first vertex and the
// one farthest from it stay, each half is simplified as an open line.
std::vector<TPoint> simplifyRing(const std::vector<TPoint>& ring, double epsilon);

}  // namespace tracewell
