#pragma once
// Snapping a polygon to the picture's edges without spoiling finished work: an edge is replaced by
// the path along the edges between its two vertices only where that path stays close to it (a
// tolerance that grows with the polygon's size) and runs on clearly stronger edges than the edge
// itself. A polygon that already follows the edges comes back unchanged; a coarse one is drawn onto
// them.

#include "model/annotations.hpp"
#include "outline/edge_settings.hpp"

#include <opencv2/core/mat.hpp>

#include <vector>

namespace tracewell {

// The defaults were chosen with bench_outline_quality: finished polygons, large and small, stay
// within 0.98 IoU of themselves, and coarse ones still come closer to the outline (README).
struct SnapSettings {
    // How far a path may stray from the edge it replaces: this share of the square root of the
    // polygon's area (at least minTolerance pixels), and at most edgeShare of the edge's length
    // (a short edge of a finished polygon is its own best outline).
    double toleranceShare = 0.055;
    double minTolerance = 1.0;
    double edgeShare = 0.6;
    // A path that strays less than this (pixels) gains nothing but vertices: the edge stays.
    double minShift = 2.0;
    // The path's mean edge strength must exceed the straight edge's by this factor.
    double strongerBy = 1.5;
};

// The polygon with each edge replaced by its path where the rules above allow it; the vertices
// stay. A polygon of fewer than 3 vertices comes back as it is.
std::vector<TPoint> snapOutline(const cv::Mat& picture, const std::vector<TPoint>& polygon, double epsilon,
                                const EdgeSettings& settings = {}, const SnapSettings& snap = {});

}  // namespace tracewell
