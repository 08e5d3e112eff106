#pragma once
// The window's outline tools: the magnetic polygon (action 8: clicks are anchors, the live path
// follows the edges to the pointer, Enter or a click on the first anchor closes it, Backspace
// takes back an anchor), the freehand polygon (action 9: press, trace, release) and the snap
// button (key E) for the selected polygon. What they make goes through the class dialog and is
// one change, as a finished polygon is.

#include "outline/edge_picture.hpp"
#include "outline/freehand_trace.hpp"
#include "outline/magnetic_polygon.hpp"

#include <QObject>

#include <functional>

namespace tracewell {

class LivePathOverlay;
class MainWindow;

class OutlineTools : public QObject {
public:
    explicit OutlineTools(MainWindow& window);

    // Enter and "Finish the polygon": the polygon under construction stored, its class asked; in
    // the magnetic mode closed along the edges first.
    Outcome finishPolygon();
    // Moves the selected polygon's vertices onto the picture's edges (the snap button, key E).
    Outcome snapSelectedPolygon();

private:
    void connectCanvas();
    Outcome run(const std::function<Outcome(EditingContext&)>& command);
    // The current image's picture at full size; an empty one (straight edges) when it cannot be read.
    const cv::Mat& picture();
    TPoint inPicture(TPoint at);

    MainWindow& window_;
    EdgePictureCache pictures_;
    cv::Mat none_;
    MagneticPolygon magnetic_;
    FreehandTrace freehand_;
    LivePathOverlay* live_;
};

}  // namespace tracewell
