#pragma once
// The annotation records of one image folder. Coordinates are integer pixels of the image as
// stored on disk (after it was put upright), origin top-left, Y downwards.

#include <cstdint>
#include <string>
#include <vector>

namespace tracewell {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Vertex ownership: value semantics. A polygon's vertices live in its record inside the per-image
// list; code that moves a vertex writes through that list by index
// (imagesContent[i].polygones[k].points[v] = ...), never through a detached copy, which is what
// makes "a vertex changed through the polygon changes the stored polygon" hold without aliasing.
//
// The records compare member by member (same vertices in the same order, same class), so that two
// snapshots of a workspace can be compared; the shape identity of the editing commands is
// egalePolygones / egaleRectangles, not this.
struct tpolygon {
    std::vector<TPoint> points;  // drawing order; closed implicitly (last joins first)
    std::string classe;
    friend bool operator==(const tpolygon&, const tpolygon&) = default;
};

struct tpoint_ {
    TPoint point;
    std::string classe;
    int32_t polygone = 0;  // 0: nearest polygon; k >= 1: k-th polygon of the same image (1-based)
    friend bool operator==(const tpoint_&, const tpoint_&) = default;
};

struct trectangle {
    TPoint topleft;      // both corners are inside the rectangle
    TPoint bottomright;
    std::string classe;
    friend bool operator==(const trectangle&, const trectangle&) = default;
};

struct timagesPolygons {
    std::vector<tpolygon> polygones;
    friend bool operator==(const timagesPolygons&, const timagesPolygons&) = default;
};

struct timagesPoints {
    std::vector<tpoint_> points;
    friend bool operator==(const timagesPoints&, const timagesPoints&) = default;
};

struct timagesRectangles {
    std::vector<trectangle> rectangles;
    friend bool operator==(const timagesRectangles&, const timagesRectangles&) = default;
};

}  // namespace tracewell
