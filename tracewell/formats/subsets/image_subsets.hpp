#pragma once
// Copies of the open folder's images, chosen by what is annotated on them, into "images" inside a
// folder the user picks. Byte-for-byte copies; no annotation file is written.

#include "foundations/outcome.hpp"

namespace tracewell {

class Ui;
struct Workspace;

Outcome exportImagesWithPolygons(const Workspace& ws, Ui& ui);
Outcome exportImagesWithoutPolygons(const Workspace& ws, Ui& ui);
Outcome exportImagesWithoutPoints(const Workspace& ws, Ui& ui);

}  // namespace tracewell
