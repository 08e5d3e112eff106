#pragma once
// The annotation records of one image folder. Coordinates are pixels of the image as stored on
// disk (after it was put upright), origin top-left, Y downwards: real numbers, so that a value read
// from another tool's file (233.33333333333331) is written back with the same digits; what the
// mouse places is a whole pixel.

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

// A position in the image, in pixels.
struct TPoint {
    double X = 0;  // column, from the left
    double Y = 0;  // row, from the top

    constexpr TPoint() = default;
    constexpr TPoint(double x, double y) : X(x), Y(y) {}
    // Whole pixels (a mouse position, a pixel of a picture): every 32-bit integer is a double exactly.
    template <std::integral I, std::integral J>
    constexpr TPoint(I x, J y) : X(static_cast<double>(x)), Y(static_cast<double>(y))
    {
    }
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A hash of a position's exact value for sets of positions; -0 and 0, equal, hash alike.
struct TPointHash {
    std::size_t operator()(TPoint p) const
    {
        const uint64_t x = std::bit_cast<uint64_t>(p.X + 0.0);
        const uint64_t y = std::bit_cast<uint64_t>(p.Y + 0.0);
        return static_cast<std::size_t>((x * 0x9E3779B97F4A7C15ull) ^ (y + 0x7F4A7C15ull + (x << 6) + (x >> 2)));
    }
};

// Vertex ownership: value semantics. A polygon's vertices live in its record inside the per-image
// list; code that moves a vertex writes through that list by index
// (imagesContent[i].polygones[k].points[v] = ...), never through a detached copy, which is what
// makes "a vertex changed through the polygon changes the stored polygon" hold without aliasing.
//
// The records compare member by member (same vertices in the same order, same class; not what a
// file held beyond them), so that two snapshots of a workspace can be compared; the shape identity
// of the editing commands is egalePolygones / egaleRectangles, not this.
struct CarriedShape;  // model/carried_fields.hpp

// A polygon of an image.
struct tpolygon {
    std::vector<TPoint> points;  // drawing order; closed implicitly (last joins first)
    std::string classe;          // its class
    std::shared_ptr<const CarriedShape> carried = nullptr;  // what its file held beyond it; none when made here
    std::optional<double> proposal = std::nullopt;  // a model's confidence while the shape awaits review
    // What a file held beyond the shape is not part of the work: it does not make two shapes differ.
    friend bool operator==(const tpolygon& a, const tpolygon& b)
    {
        return a.points == b.points && a.classe == b.classe && a.proposal == b.proposal;
    }
};

// A keypoint of an image.
struct tpoint_ {
    TPoint point;          // where it is
    std::string classe;    // its class
    int32_t polygone = 0;  // 0: nearest polygon; k >= 1: k-th polygon of the same image (1-based)
    std::shared_ptr<const CarriedShape> carried = nullptr;  // what its file held beyond it; none when made here
    friend bool operator==(const tpoint_& a, const tpoint_& b)
    {
        return a.point == b.point && a.classe == b.classe && a.polygone == b.polygone;
    }
};

// A rectangle of an image.
struct trectangle {
    TPoint topleft;      // both corners are inside the rectangle
    TPoint bottomright;  // the corner opposite topleft
    std::string classe;  // its class
    std::shared_ptr<const CarriedShape> carried = nullptr;  // what its file held beyond it; none when made here
    std::optional<double> proposal = std::nullopt;  // a model's confidence while the shape awaits review
    friend bool operator==(const trectangle& a, const trectangle& b)
    {
        return a.topleft == b.topleft && a.bottomright == b.bottomright && a.classe == b.classe &&
               a.proposal == b.proposal;
    }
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
