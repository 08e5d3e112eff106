#pragma once
// The freehand polygon: press, trace, release. While the button is held the trace is the polygon
// under construction (the canvas draws it so); on release it is simplified and finished as the
// finish button does: the class dialog, one change.

#include "editing/editing_context.hpp"

#include <cstddef>

namespace tracewell {

class FreehandTrace {
public:
    void press(Workspace& ws, TPoint at);
    // Extends the trace while the button is held; true when the canvas shows the change.
    bool move(Workspace& ws, TPoint at);
    // Simplifies and finishes the polygon. A trace that alone makes no polygon (a click, a straight
    // stroke) is dropped.
    Outcome release(EditingContext& context, TPoint at, double epsilon);

    bool tracing() const { return tracing_; }

private:
    bool tracing_ = false;
    std::size_t start_ = 0;  // where the trace began in the polygon under construction
};

}  // namespace tracewell
