#pragma once
// Placing a rectangle with two presses (mode 5): the first sets a corner, the second the opposite
// corner, then the class is asked with the rectangle already shown.

#include "editing/editing_context.hpp"

namespace tracewell {

// The first press of a pair returns Done having only placed the corner (no shape changed).
// Nothing happens with no image open.
Outcome placeRectangleCorner(EditingContext& context, TPoint at);

}  // namespace tracewell
