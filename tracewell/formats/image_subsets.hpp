#pragma once
// Copies of the open folder's images, chosen by what is annotated on them, into "images" inside a
// folder the user picks. Byte-for-byte copies; no annotation file is written.


namespace tracewell {

class Ui;
struct Workspace;

void exportImagesWithPolygons(const Workspace& ws, Ui& ui);
void exportImagesWithoutPolygons(const Workspace& ws, Ui& ui);
void exportImagesWithoutPoints(const Workspace& ws, Ui& ui);

}  // namespace tracewell
