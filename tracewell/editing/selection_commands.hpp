#pragma once
// The buttons that act on the shape selected in the current action mode: delete it, show its
// class, change its class; and the one that clears every selection.

#include "editing/editing_context.hpp"
#include "model/shape_kind.hpp"

namespace tracewell {

// Each needs its selection mode (2, 4, 6) and a selection within the list, else a message.
// Points keep their polygon numbers when a polygon goes.
Outcome deleteSelectedPolygon(EditingContext& context, int32_t actionMode);
Outcome deleteSelectedPoint(EditingContext& context, int32_t actionMode);
Outcome deleteSelectedRectangle(EditingContext& context, int32_t actionMode);

// Shows the class of the selected shape of `kind`, in its selection mode; silent otherwise.
Outcome showSelectedClass(EditingContext& context, int32_t actionMode, ShapeKind kind);

// Rebuilds the class lists, then asks a new class for the shape selected in the current mode
// (a point also gets its polygon asked again). Without a selection only the lists are rebuilt.
Outcome changeSelectedClass(EditingContext& context, int32_t actionMode);

// Clears the three selections and the three class highlights.
Outcome unselectAll(EditingContext& context);

}  // namespace tracewell
