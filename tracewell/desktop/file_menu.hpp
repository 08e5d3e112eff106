#pragma once
// The File menu's import and export items beyond opening a folder and VIA, and the four command
// buttons that export (images with polygons, COCO keypoints, COCO polygons, masks): each one runs
// its command of the core through the main window.

namespace tracewell {

class MainWindow;

void wireFileMenu(MainWindow& window);

}  // namespace tracewell
