/*
 * Tests for `Segment_`, a segment between two integer points, covering its vertical test, slope
 * `getM` and intercept `getP`, angle, length, bounding box, the constructor from a centre, angle
 * and half-length, crossing points and point distance. Crossing and distance run as table-driven
 * suites, so each row is one case named by its first field. Several cases pin down where rounding
 * to integer coordinates happens, because that changes the results.
 */
#include "geometry/segment.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tracewell;

TEST(Segment, VerticalAndZeroLengthSegments)
{
    const Segment_ s({5, 5}, {5, 9});
    // A and B share X = 5, so the segment counts as vertical, and `getX` gives that shared X.
    EXPECT_TRUE(s.estVertical());
    EXPECT_EQ(s.getX(), 5);
    EXPECT_DOUBLE_EQ(s.getAngle(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(s.getLength(), 4);

    // A zero-length segment also has equal X at both ends, so it counts as vertical too.
    const Segment_ dot({3, 3}, {3, 3});
    EXPECT_TRUE(dot.estVertical());
    EXPECT_DOUBLE_EQ(dot.getLength(), 0);
}

TEST(Segment, SlopeInterceptAndAngle)
{
    const Segment_ s({0, 0}, {4, 2});
    EXPECT_DOUBLE_EQ(s.getM(), 0.5);
    EXPECT_DOUBLE_EQ(s.getP(), 0);
    // The angle is atan(2 / 4) = atan(0.5), about 0.4636476 rad.
    EXPECT_NEAR(s.getAngle(), 0.4636476, 1e-7);

    const Segment_ falling({0, 4}, {4, 0});
    EXPECT_DOUBLE_EQ(falling.getM(), -1);
    EXPECT_DOUBLE_EQ(falling.getP(), 4);
    EXPECT_LT(falling.getAngle(), 0);  // rising to the right on screen

    // End points stay in the order given.
    const Segment_ reversed({4, 2}, {0, 0});
    // Reversing the ends keeps A as (4, 2); the slope is still (0 - 2) / (0 - 4) = 0.5.
    EXPECT_EQ(reversed.getA(), (TPoint{4, 2}));
    EXPECT_DOUBLE_EQ(reversed.getM(), 0.5);
    // The bounding box comes from the smaller and larger coordinate, whichever end holds it.
    EXPECT_EQ(reversed.getLeft(), 0);
    EXPECT_EQ(reversed.getRight(), 4);
    EXPECT_EQ(reversed.getTop(), 0);
    EXPECT_EQ(reversed.getBottom(), 2);
}

TEST(Segment, CentredConstructorRoundsEnds)
{
    // A half-length of 99,999,999 at 90 degrees: cos is ~6e-17, so both ends round to one X.
    const Segment_ s({500, 50}, std::numbers::pi / 2, 99999999);
    EXPECT_TRUE(s.estVertical());
    // A lies half a length back from the centre along the angle, and B half a length forward.
    EXPECT_EQ(s.getA(), (TPoint{500, 50 - 99999999}));
    EXPECT_EQ(s.getB(), (TPoint{500, 50 + 99999999}));

    // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4.
    const Segment_ h({0, 0}, 0.0, 2.5);
    // Ends at -2.5 and 2.5 round to -2 and 2.
    EXPECT_EQ(h.getA(), (TPoint{-2, 0}));
    EXPECT_EQ(h.getB(), (TPoint{2, 0}));
    const Segment_ h2({0, 0}, 0.0, 3.5);
    EXPECT_EQ(h2.getB(), (TPoint{4, 0}));
}

// Two segments, (a1, b1) and (a2, b2), with the crossing point expected for them; (-1, -1) means
// no single crossing point.
struct CrossingCase {
    const char* name;
    TPoint a1, b1, a2, b2;
    TPoint expected;
};

class SegmentCrossing : public testing::TestWithParam<CrossingCase> {};

TEST_P(SegmentCrossing, Intersection)
{
    const auto& c = GetParam();
    // The first segment is the receiver, and the result is compared with `TPoint` equality.
    EXPECT_EQ(Segment_(c.a1, c.b1).intersection(Segment_(c.a2, c.b2)), c.expected) << c.name;
}

// For the rounded cases, y = x / 3 and y = 1 - x / 3 meet at x = 1.5, which rounds to 2. The first
// receiver gives y = 2/3, which rounds to 1; the other gives 1 - 2/3, which rounds to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCrossing,
    testing::Values(CrossingCase{"touch at an end", {0, 0}, {10, 10}, {10, 10}, {20, 0}, {10, 10}},
                    CrossingCase{"same slope", {0, 0}, {10, 0}, {20, 0}, {30, 0}, {-1, -1}},
                    CrossingCase{"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {30, 0}, {-1, -1}},
                    CrossingCase{"two overlapping verticals", {0, 0}, {0, 10}, {0, 5}, {0, 20}, {-1, -1}},
                    CrossingCase{"lines cross outside the boxes", {0, 0}, {10, 10}, {20, 0}, {30, -10}, {-1, -1}},
                    CrossingCase{"receiver vertical", {5, 0}, {5, 10}, {0, 0}, {10, 10}, {5, 5}},
                    CrossingCase{"argument vertical", {0, 10}, {10, 0}, {3, 0}, {3, 20}, {3, 7}},
                    CrossingCase{"plain crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}},
                    // x = round(1.5) = 2 (half to even), then y on the receiver's line.
                    CrossingCase{"rounded x, y on receiver", {0, 0}, {3, 1}, {0, 1}, {3, 0}, {2, 1}},
                    CrossingCase{"same pair, other receiver", {0, 1}, {3, 0}, {0, 0}, {3, 1}, {2, 0}}),
    CaseName());

// A point, a segment from a to b, and the expected shortest distance.
struct DistanceCase {
    const char* name;
    TPoint point, a, b;
    double expected;
};

class SegmentDistance : public testing::TestWithParam<DistanceCase> {};

TEST_P(SegmentDistance, Distance)
{
    const auto& c = GetParam();
    EXPECT_NEAR(Segment_(c.a, c.b).distance(c.point), c.expected, 1e-9) << c.name;
}

// On the diagonal, (0, 100) has its foot at (50, 50), so the distance is sqrt(50² + 50²) =
// sqrt(5000). For the zero-length segment, the point (3, 4) is 5 from (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentDistance,
    testing::Values(DistanceCase{"foot on a horizontal segment", {500, 50}, {0, 100}, {1000, 100}, 50},
                    DistanceCase{"foot on a vertical segment", {50, 500}, {100, 0}, {100, 1000}, 50},
                    DistanceCase{"foot on a diagonal", {0, 100}, {0, 0}, {1000, 1000}, std::sqrt(5000.0)},
                    DistanceCase{"foot outside: nearer end", {0, 0}, {100, 0}, {200, 0}, 100},
                    DistanceCase{"zero-length segment", {3, 4}, {0, 0}, {0, 0}, 5},
                    // The foot's x is rounded before y is taken on the steep perpendicular, so
                    // it misses the segment and the nearer end wins: about 502.49, not 50.5.
                    DistanceCase{"slight slope misses the foot", {500, 50}, {0, 100}, {1000, 101},
                                 std::sqrt(500.0 * 500 + 50 * 50)}),
    CaseName());

TEST(Segment, SlightSlopeResultIsNotTheTrueDistance)
{
    // The slope is 1/1000, so the perpendicular is steep, and a rounded foot x lands far off the
    // segment. The nearer end, (0, 100), is sqrt(500² + 50²) ≈ 502.49 away, while (1000, 101) is
    // about 502.59 away.
    const double d = Segment_({0, 100}, {1000, 101}).distance({500, 50});
    EXPECT_NEAR(d, 502.49, 0.005);
}
