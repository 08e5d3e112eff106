/*
 * Tests line simplification. An open line keeps its two ends and every vertex farther from the
 * chord than the tolerance, splitting at the farthest vertex first. A closed ring is simplified
 * after any repeated closing vertex is dropped, and a ring of three vertices, or an empty one,
 * comes back unchanged.
 */
#include "geometry/polyline_simplification.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

using Points = std::vector<TPoint>;

struct LineCase {
    const char* name;
    Points line;
    double epsilon;
    Points expected;
};

// Worked: (5, 1) is exactly 1 from the chord (0, 0)–(10, 0) and goes, so a vertex must be strictly
// farther to stay. With tolerance 3, (6, 5) is 5 off the chord and splits the line, after which
// (3, 2) lies about 0.38 from (0, 0)–(6, 5) and goes.
const LineCase lineCases[] = {
    {"a straight run keeps its ends", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {9, 0}}, 1, {{0, 0}, {9, 0}}},
    {"a pixel staircase within the tolerance is one edge", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}}, 1,
     {{0, 0}, {3, 3}}},
    {"a corner stays", {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}}, 1, {{0, 0}, {10, 0}, {10, 10}}},
    {"a bump exactly at the tolerance goes", {{0, 0}, {5, 1}, {10, 0}}, 1, {{0, 0}, {10, 0}}},
    {"a bump past the tolerance stays", {{0, 0}, {5, 2}, {10, 0}}, 1, {{0, 0}, {5, 2}, {10, 0}}},
    {"the farthest of two bumps splits first", {{0, 0}, {3, 2}, {6, 5}, {10, 0}}, 3, {{0, 0}, {6, 5}, {10, 0}}},
    {"repeated pixels go", {{0, 0}, {0, 0}, {4, 4}, {4, 4}}, 1, {{0, 0}, {4, 4}}},
    {"two pixels stay", {{2, 3}, {7, 1}}, 1, {{2, 3}, {7, 1}}},
    {"a line back onto its start keeps its far end", {{0, 0}, {5, 0}, {10, 0}, {5, 0}, {0, 0}}, 1,
     {{0, 0}, {10, 0}, {0, 0}}},
};

class OpenLine : public testing::TestWithParam<LineCase> {};

}  // namespace

TEST_P(OpenLine, KeepsOnlyTheVerticesFartherThanTheTolerance)
{
    EXPECT_EQ(simplifyPolyline(GetParam().line, GetParam().epsilon), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Simplification, OpenLine, testing::ValuesIn(lineCases),
                         CaseName());

// Eighty pixels traced round a 20 × 20 square without repeating the start; only the four corners
// lie farther than 1 from the edges around them.
TEST(RingSimplification, ATracedSquareKeepsItsFourCorners)
{
    Points ring;
    for (int x = 0; x < 20; ++x)
        ring.push_back({x, 0});
    for (int y = 0; y < 20; ++y)
        ring.push_back({20, y});
    for (int x = 20; x > 0; --x)
        ring.push_back({x, 20});
    for (int y = 20; y > 0; --y)
        ring.push_back({0, y});
    EXPECT_EQ(simplifyRing(ring, 1), (Points{{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
}

TEST(RingSimplification, ARepeatedClosingVertexAndSmallRingsAreTakenAsTheyAre)
{
    EXPECT_EQ(simplifyRing({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}, {0, 0}}, 1),
              (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // Three collinear vertices are returned as given.
    EXPECT_EQ(simplifyRing({{0, 0}, {1, 0}, {2, 0}}, 1), (Points{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(simplifyRing({}, 1), Points{});
}
