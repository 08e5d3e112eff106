#pragma once
// Export of the polygons to a COCO file, as polygons with their classes or as keypoints (each
// polygon one "points" instance carrying one keypoint per point class).

#include "formats/json/json_commands.hpp"

#include <string>

namespace tracewell {

class Ui;
struct Workspace;

// The documents; an image whose size cannot be read is reported through `ui` and left out, with its
// annotations. The keypoints document comes with a warning per missing keypoint.
std::string cocoPolygonsDocument(const Workspace& ws, Ui& ui);
ExportDocument cocoKeypointsDocument(const Workspace& ws, Ui& ui);

// The menu commands (preset name "coco.json"). Done when the file was written.
Outcome exportCocoPolygons(Workspace& ws, Ui& ui);
Outcome exportCocoKeypoints(Workspace& ws, Ui& ui);

}  // namespace tracewell
