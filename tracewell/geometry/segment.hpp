#pragma once
// A segment between two points with its supporting line y = fm*x + fp (or x = fx when vertical).
// Crossings are whole pixels: the crossing is rounded and a segment covers the whole pixels between
// its ends rounded, so ends at whole pixels answer exactly as they always did and real ends answer
// at the same resolution; (-1, -1) means "no crossing".

#include "model/annotations.hpp"

namespace tracewell {

// A segment of the polygon routines: hit tests, distances, the label anchor's samples.
class Segment_ {
public:
    Segment_(TPoint A, TPoint B);
    // Centred on `center`, direction `angle` (radians), half-length `longueur`.
    Segment_(TPoint center, double angle, double longueur);

    TPoint getA() const { return fA; }                 // the first end
    TPoint getB() const { return fB; }                 // the second end
    double getM() const { return fm; }                 // the line's slope (not vertical)
    double getP() const { return fp; }                 // the line's value at x = 0 (not vertical)
    bool estVertical() const { return festVertical; }  // whether both ends have the same x
    double getX() const { return fx; }                 // the x of a vertical segment

    double getLength() const;                      // the distance between the ends
    TPoint intersection(const Segment_& S) const;  // the crossing with S, rounded; noCrossing when none
    double getLeft() const;                        // the smaller x of the ends
    double getRight() const;                       // the larger x of the ends
    double getTop() const;                         // the smaller y of the ends
    double getBottom() const;                      // the larger y of the ends
    double distance(TPoint point) const;           // the shortest distance from `point` to the segment
    double getAngle() const;                       // the direction from A to B, in radians

private:
    void setUpLine();

    TPoint fA;                  // first end
    TPoint fB;                  // second end
    double fm = 0;              // slope of y = fm*x + fp
    double fp = 0;              // intercept of y = fm*x + fp
    bool festVertical = false;  // the line is x = fx
    double fx = 0;              // x of a vertical line
};

inline constexpr TPoint noCrossing{-1, -1};

}  // namespace tracewell
