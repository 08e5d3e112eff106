#include "geometry/segment.hpp"

#include "foundations/rounding.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tracewell {

Segment_::Segment_(TPoint A, TPoint B) : fA(A), fB(B)
{
    setUpLine();
}

Segment_::Segment_(TPoint center, double angle, double longueur)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    fA = {roundHalfEven(center.X - c * longueur), roundHalfEven(center.Y - s * longueur)};
    fB = {roundHalfEven(center.X + c * longueur), roundHalfEven(center.Y + s * longueur)};
    setUpLine();
}

void Segment_::setUpLine()
{
    if (fA.X == fB.X) {
        festVertical = true;
        fx = fA.X;
        return;
    }
    // Differences in 64 bits: the same values as 32-bit arithmetic wherever that does not overflow.
    fm = static_cast<double>(int64_t{fA.Y} - fB.Y) / static_cast<double>(int64_t{fA.X} - fB.X);
    fp = fA.Y - fA.X * fm;
}

double Segment_::getLength() const
{
    const double dx = static_cast<double>(std::abs(int64_t{fA.X} - fB.X));
    const double dy = static_cast<double>(std::abs(int64_t{fA.Y} - fB.Y));
    return std::sqrt(dx * dx + dy * dy);
}

int32_t Segment_::getLeft() const { return std::min(fA.X, fB.X); }
int32_t Segment_::getRight() const { return std::max(fA.X, fB.X); }
int32_t Segment_::getTop() const { return std::min(fA.Y, fB.Y); }
int32_t Segment_::getBottom() const { return std::max(fA.Y, fB.Y); }

double Segment_::getAngle() const
{
    return festVertical ? std::numbers::pi / 2 : std::atan(fm);
}

TPoint Segment_::intersection(const Segment_& S) const
{
    const Segment_& R = *this;
    int32_t x = 0;
    int32_t y = 0;
    if (R.festVertical && S.festVertical)
        return noCrossing;
    if (R.festVertical) {
        x = R.fx;
        y = roundHalfEven(S.fm * x + S.fp);
    } else if (S.festVertical) {
        x = S.fx;
        y = roundHalfEven(x * R.fm + R.fp);
    } else {
        if (S.fm == R.fm)
            return noCrossing;
        x = roundHalfEven((R.fp - S.fp) / (S.fm - R.fm));
        y = roundHalfEven(x * R.fm + R.fp);  // on R's line, from the rounded x
    }
    const bool inBoxes = S.getLeft() <= x && x <= S.getRight() && R.getLeft() <= x && x <= R.getRight() &&
                         S.getTop() <= y && y <= S.getBottom() && R.getTop() <= y && y <= R.getBottom();
    return inBoxes ? TPoint{x, y} : noCrossing;
}

double Segment_::distance(TPoint point) const
{
    // A perpendicular long enough to reach any segment of an image.
    const Segment_ perpendicular(point, getAngle() + std::numbers::pi / 2, 99999999);
    const TPoint foot = perpendicular.intersection(*this);
    double best = std::min(Segment_(point, fA).getLength(), Segment_(point, fB).getLength());
    if (foot != noCrossing)
        best = std::min(best, Segment_(point, foot).getLength());
    return best;
}

}  // namespace tracewell
