#pragma once
// Asking the class of one shape through the class dialog, with the workspace's lists on offer.

#include "foundations/ui.hpp"
#include "model/shape_kind.hpp"
#include "model/workspace.hpp"

#include <string>

namespace tracewell {

// The kind a class question is about: rectangle wins over point, polygon when neither.
ShapeKind kindAsked(const ClassRequest& request);

// Fills what the dialog shows from the workspace: the classes of the asked kind, the remembered
// polygon class, the language.
void offerClasses(const Workspace& ws, ClassRequest& request);

// Asks, then registers the class answered at the end of its kind's list when it is new there.
ClassAnswer askShapeClass(Workspace& ws, Ui& ui, ClassRequest request);

// True when the class holds a line break (CR or LF): the text formats keep a class a line, so
// it would read back as two classes.
bool holdsLineBreak(const std::string& classe);

// The class of a shape just made: the last shape's class without a question while the same class
// is asked for (a point keeping the polygon `request` preselects), otherwise as askShapeClass.
// Either way the class becomes the last shape's class.
ClassAnswer askNewShapeClass(Workspace& ws, Ui& ui, ClassRequest request);

// A typed class without the blanks and control characters around it.
std::string trimClass(const std::string& typed);

}  // namespace tracewell
