#pragma once
// The three kinds of shape, each with its own class list.

#include "model/workspace.hpp"

#include <string>
#include <utility>
#include <vector>

namespace tracewell {

enum class ShapeKind { Polygon, Point, Rectangle };

inline const std::vector<std::string>& classesOf(const Workspace& ws, ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::Point: return ws.classesPoints;
    case ShapeKind::Rectangle: return ws.classesrectangles;
    case ShapeKind::Polygon: break;
    }
    return ws.classesPolygones;
}

inline std::vector<std::string>& classesOf(Workspace& ws, ShapeKind kind)
{
    return const_cast<std::vector<std::string>&>(classesOf(std::as_const(ws), kind));
}

}  // namespace tracewell
