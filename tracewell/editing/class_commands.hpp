#pragma once
// The buttons that work on every shape of a class, across all images, and the removal of all
// points.

#include "editing/editing_context.hpp"
#include "model/shape_kind.hpp"

namespace tracewell {

// Highlights every shape of a class picked with the chooser (rectangles: the class lists are
// rebuilt first).
Outcome selectClassShapes(EditingContext& context, ShapeKind kind);

// Deletes every point or polygon of a class picked with the chooser, in every image; no
// confirmation. Selections are left as they are; points keep their polygon numbers.
Outcome deleteClassShapes(EditingContext& context, ShapeKind kind);

// Empties every image's point list once the user confirms. The class lists stay.
Outcome removeAllPoints(EditingContext& context);

}  // namespace tracewell
