#pragma once
// How a command ended, so its caller (the batch front end, the window, the undo history) knows
// whether to go on and whether the workspace may have changed.

namespace tracewell {

enum class Outcome {
    Done,       // the command did its work (an editing command may still have changed nothing)
    Cancelled,  // the user declined a dialog or a precondition refused; nothing changed
    Failed,     // an error was reported; the workspace is as it was before the command
};

}  // namespace tracewell
