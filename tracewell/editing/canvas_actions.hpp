#pragma once
// What the mouse does on the canvas, by action mode. Positions are image pixels, already unscaled
// by the ratio the canvas draws with, and are clamped to the current picture (a press or a drag
// past its edge lands on the edge); the mouse button does not matter. The caller repaints the
// canvas after every press.

#include "editing/editing_context.hpp"
#include "editing/picture_area.hpp"

namespace tracewell {

// A change of the action (the radio group's click): hides the rubber band when entering mode 1 or
// an outline tool,
// clears the selections of the other modes, repaints. The shape under construction, a placed
// rectangle corner and the class selections stay.
void changeActionMode(Workspace& ws, Ui& ui, int32_t mode);

class CanvasActions {
public:
    explicit CanvasActions(EditingContext context) : context_(context) {}

    // The window's action mode: held here only, the selector shows it and the canvas reads it.
    ActionMode actionMode() const { return mode_; }
    // The observer the changes of later presses report to.
    void setObserver(ChangeObserver* observer) { context_.observer = observer; }
    void setActionMode(int32_t mode);

    void press(TPoint at);
    // Follows the mouse (`up` in mode 0, `ch` otherwise). True when the canvas shows the change:
    // a rubber band or a dragged vertex.
    bool move(TPoint at);
    // Lets go of a grabbed vertex; in mode 1 it lands at `at`, one change. In mode 5, a release
    // `dragged` from its press (the pointer moved further than a click's jitter) places the
    // rectangle's opposite corner there.
    void release(TPoint at, bool dragged = false);

private:
    TPoint inPicture(TPoint at);

    EditingContext context_;
    CurrentPictureArea picture_;
    ActionMode mode_ = CreatePolygon;
};

}  // namespace tracewell
