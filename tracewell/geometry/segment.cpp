/*
 * Line geometry for the polygon routines. Each constructor fixes the ends and then derives the
 * supporting line, as a slope and intercept or as a vertical x. intersection solves the two lines,
 * rounds the crossing to a whole pixel and checks it against both segments' rounded extents.
 * distance builds a long, rounded perpendicular through the point to find the foot.
 */
#include "geometry/segment.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tracewell {

namespace {

// The whole pixel a real value lies in, as a real value.
double pixel(double v)
{
    // std::nearbyint rounds in the current rounding mode, which sends halves to even under the
    // default.
    return std::nearbyint(v);
}

}  // namespace

Segment_::Segment_(TPoint A, TPoint B) : fA(A), fB(B)
{
    setUpLine();
}

Segment_::Segment_(TPoint center, double angle, double longueur)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    fA = {pixel(center.X - c * longueur), pixel(center.Y - s * longueur)};
    fB = {pixel(center.X + c * longueur), pixel(center.Y + s * longueur)};
    setUpLine();
}

void Segment_::setUpLine()
{
    if (fA.X == fB.X) {
        festVertical = true;
        fx = fA.X;
        return;
    }
    fm = (fA.Y - fB.Y) / (fA.X - fB.X);
    fp = fA.Y - fA.X * fm;
}

double Segment_::getLength() const
{
    const double dx = std::abs(fA.X - fB.X);
    const double dy = std::abs(fA.Y - fB.Y);
    return std::sqrt(dx * dx + dy * dy);
}

double Segment_::getLeft() const { return std::min(fA.X, fB.X); }
double Segment_::getRight() const { return std::max(fA.X, fB.X); }
double Segment_::getTop() const { return std::min(fA.Y, fB.Y); }
double Segment_::getBottom() const { return std::max(fA.Y, fB.Y); }

double Segment_::getAngle() const
{
    // atan(fm) lies in (-π/2, π/2), so A→B and B→A give the same angle.
    return festVertical ? std::numbers::pi / 2 : std::atan(fm);
}

TPoint Segment_::intersection(const Segment_& S) const
{
    const Segment_& R = *this;
    double x = 0;
    double y = 0;
    // Two vertical lines are treated as never crossing, even when they overlap.
    if (R.festVertical && S.festVertical)
        return noCrossing;
    if (R.festVertical) {
        x = pixel(R.fx);
        y = pixel(S.fm * x + S.fp);
    } else if (S.festVertical) {
        x = pixel(S.fx);
        y = pixel(x * R.fm + R.fp);
    } else {
        if (S.fm == R.fm)
            return noCrossing;
        // Example: (0, 0)–(10, 10) has fm 1, fp 0 and (0, 10)–(10, 0) has fm -1, fp 10, so x = 5
        // and y = 5, which both segments cover.
        x = pixel((R.fp - S.fp) / (S.fm - R.fm));
        y = pixel(x * R.fm + R.fp);  // on R's line, from the rounded x
    }
    const auto covers = [x, y](const Segment_& s) {
        return pixel(s.getLeft()) <= x && x <= pixel(s.getRight()) && pixel(s.getTop()) <= y && y <= pixel(s.getBottom());
    };
    return covers(S) && covers(R) ? TPoint{x, y} : noCrossing;
}

double Segment_::distance(TPoint point) const
{
    // A perpendicular long enough to reach any segment of an image.
    const Segment_ perpendicular(point, getAngle() + std::numbers::pi / 2, 99999999);
    const TPoint foot = perpendicular.intersection(*this);
    // When the foot misses the segment, the nearer end is the answer.
    double best = std::min(Segment_(point, fA).getLength(), Segment_(point, fB).getLength());
    if (foot != noCrossing)
        best = std::min(best, Segment_(point, foot).getLength());
    return best;
}

}  // namespace tracewell
