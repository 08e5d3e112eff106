#pragma once
// Renaming a class across the whole folder: every shape of one kind whose class is `oldClass`
// gets `newClass`, in every image; the other kinds keep theirs.

#include "editing/editing_context.hpp"
#include "model/shape_kind.hpp"

#include <string>

namespace tracewell {

// The conversion itself; `newClass` is trimmed of blanks. Rebuilds the class lists.
void convertClass(Workspace& ws, ShapeKind kind, const std::string& oldClass, const std::string& newClass);

// The button: needs an open image and a class of that kind, else a message; then asks which class
// becomes which through the conversion dialog and converts.
Outcome convertClassCommand(EditingContext& context, ShapeKind kind);

}  // namespace tracewell
