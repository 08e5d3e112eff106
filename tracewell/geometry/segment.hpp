#pragma once
// A segment between two pixel points with its supporting line y = fm*x + fp (or x = fx when
// vertical). Crossings are rounded to whole pixels; (-1, -1) means "no crossing".

#include "model/annotations.hpp"

namespace tracewell {

class Segment_ {
public:
    Segment_(TPoint A, TPoint B);
    // Centred on `center`, direction `angle` (radians), half-length `longueur`.
    Segment_(TPoint center, double angle, double longueur);

    TPoint getA() const { return fA; }
    TPoint getB() const { return fB; }
    double getM() const { return fm; }
    double getP() const { return fp; }
    bool estVertical() const { return festVertical; }
    int32_t getX() const { return fx; }

    double getLength() const;
    TPoint intersection(const Segment_& S) const;
    int32_t getLeft() const;
    int32_t getRight() const;
    int32_t getTop() const;
    int32_t getBottom() const;
    double distance(TPoint point) const;
    double getAngle() const;

private:
    void setUpLine();

    TPoint fA;
    TPoint fB;
    double fm = 0;
    double fp = 0;
    bool festVertical = false;
    int32_t fx = 0;
};

inline constexpr TPoint noCrossing{-1, -1};

}  // namespace tracewell
