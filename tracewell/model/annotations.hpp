#pragma once
// The annotation records of one image folder. Coordinates are integer pixels of the image as
// stored on disk (after it was put upright), origin top-left, Y downwards.

#include <cstdint>
#include <string>
#include <vector>

namespace tracewell {

// A pixel position.
struct TPoint {
    int32_t X = 0;  // column, from the left
    int32_t Y = 0;  // row, from the top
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
// A polygon of an image.
struct tpolygon {
    std::vector<TPoint> points;  // drawing order; closed implicitly (last joins first)
    std::string classe;          // its class
    friend bool operator==(const tpolygon&, const tpolygon&) = default;
};

// A keypoint of an image.
struct tpoint_ {
    TPoint point;          // where it is
    std::string classe;    // its class
    int32_t polygone = 0;  // 0: nearest polygon; k >= 1: k-th polygon of the same image (1-based)
    friend bool operator==(const tpoint_&, const tpoint_&) = default;
};

// A rectangle of an image.
struct trectangle {
    TPoint topleft;      // both corners are inside the rectangle
    TPoint bottomright;  // the corner opposite topleft
    std::string classe;  // its class
    friend bool operator==(const trectangle&, const trectangle&) = default;
};

// The polygons of one image (an entry of imagesContent).
struct timagesPolygons {
    std::vector<tpolygon> polygones;  // in creation order; a polygon's number is its index + 1
    friend bool operator==(const timagesPolygons&, const timagesPolygons&) = default;
};

// The keypoints of one image (an entry of pointsImages).
struct timagesPoints {
    std::vector<tpoint_> points;  // in creation order
    friend bool operator==(const timagesPoints&, const timagesPoints&) = default;
};

// The rectangles of one image (an entry of rectangles).
struct timagesRectangles {
    std::vector<trectangle> rectangles;  // in creation order
    friend bool operator==(const timagesRectangles&, const timagesRectangles&) = default;
};

}  // namespace tracewell
