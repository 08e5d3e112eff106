#pragma once
// Placing a rectangle (mode 5) with two presses, the first setting a corner and the second the
// opposite one, or with one drag from corner to corner; then the class is asked with the
// rectangle already shown.

#include "editing/editing_context.hpp"

namespace tracewell {

// The first press of a pair returns Done having only placed the corner (no shape changed).
// Nothing happens with no image open.
Outcome placeRectangleCorner(EditingContext& context, TPoint at);

// A release after a drag: the opposite corner of the one its press placed. Nothing when no corner
// waits (the press finished a rectangle of two presses).
Outcome finishDraggedRectangle(EditingContext& context, TPoint at);

}  // namespace tracewell
