#pragma once
// Saving the work back into the folder's own annotation files, in their format.

#include "foundations/outcome.hpp"

namespace tracewell {

class Ui;
struct InPlaceWork;
struct Workspace;

// Writes the file of every image whose shapes changed since the opening or the last save, each
// through a temporary file renamed over it: an image whose shapes were all deleted keeps its file,
// emptied of shapes; an image that had none gets one. A file that cannot be written keeps its old
// content and is named in an error, as is a file holding shapes the workspace has no record for
// (never rewritten); the others are still written. Then "Saved! Files written: n". Done when
// every changed image was written, Failed otherwise.
Outcome saveInPlace(const Workspace& ws, Ui& ui, InPlaceWork& work);

}  // namespace tracewell
