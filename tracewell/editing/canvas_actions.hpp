#pragma once
// What the mouse does on the canvas, by action mode. Positions are image pixels, already unscaled
// by the ratio the canvas draws with; the mouse button does not matter. The caller repaints the
// canvas after every press.

#include "editing/editing_context.hpp"

namespace tracewell {

// A change of the action (the radio group's click): hides the rubber band when entering mode 1,
// clears the selections of the other modes, repaints. The shape under construction, a placed
// rectangle corner and the class selections stay.
void changeActionMode(Workspace& ws, Ui& ui, int32_t mode);

class CanvasActions {
public:
    explicit CanvasActions(EditingContext context) : context_(context) {}

    int32_t actionMode() const { return mode_; }
    // The observer the changes of later presses report to.
    void setObserver(ChangeObserver* observer) { context_.observer = observer; }
    void setActionMode(int32_t mode);

    void press(TPoint at);
    // Follows the mouse (`up` in mode 0, `ch` otherwise). True when the canvas shows the change:
    // a rubber band or a dragged vertex.
    bool move(TPoint at);
    void release(TPoint at);

private:
    EditingContext context_;
    int32_t mode_ = CreatePolygon;
    SpanningChange drag_;  // a vertex drag is one change from press to release
};

}  // namespace tracewell
