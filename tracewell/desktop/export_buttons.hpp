#pragma once
// The four command buttons that export (images with polygons, COCO keypoints, COCO polygons,
// masks): each one runs its command of the core through the main window.

namespace tracewell {

class MainWindow;

void wireExportButtons(MainWindow& window);

}  // namespace tracewell
