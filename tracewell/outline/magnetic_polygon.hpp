#pragma once
// The magnetic polygon: each click is an anchor, and the outline between two anchors follows the
// picture's strongest edges. The outline so far is the polygon under construction (the canvas
// draws it as it draws clicked vertices); this remembers where in it each anchor lies. Closing
// joins the last anchor to the first along the edges and finishes the polygon as the finish
// button does: the class dialog, one change.

#include "editing/editing_context.hpp"
#include "outline/live_edge_path.hpp"

#include <opencv2/core/mat.hpp>

#include <cstddef>
#include <vector>

namespace tracewell {

class MagneticPolygon {
public:
    // A click at `at`. Within `closeRadius` pixels of the first anchor (with 3 anchors or more)
    // it closes the polygon; otherwise it adds an anchor and the edge path to it.
    Outcome press(EditingContext& context, const cv::Mat& picture, TPoint at, double closeRadius);

    // The live path from the last anchor to the pointer; empty with no anchor.
    std::vector<TPoint> livePath(const Workspace& ws, const cv::Mat& picture, TPoint pointer);

    // Joins the last anchor to the first along the edges and finishes the polygon.
    Outcome close(EditingContext& context, const cv::Mat& picture);

    // Adds the path from the last anchor back to the first, the first vertex itself left out, so
    // that finishing the polygon closes it along the edges (the window's Enter and finish button).
    // False, adding nothing, with fewer than 3 anchors.
    bool addClosingPath(Workspace& ws, const cv::Mat& picture);

    // Removes the last anchor and the path that led to it (Backspace).
    Outcome removeLastAnchor(EditingContext& context);

    // Where the anchors lie in the polygon under construction (for the canvas and the tests).
    const std::vector<std::size_t>& anchors(const Workspace& ws);

private:
    void follow(const Workspace& ws);

    std::vector<std::size_t> anchors_;  // indices into ws.polygone.points
    std::size_t followed_ = 0;          // the vertex count anchors_ was made for
    LiveEdgePath live_;
};

}  // namespace tracewell
