/*
 * Tests the polygon helpers over a few fixed shapes: the centre as the mean of the vertices, the
 * point-in-polygon test, shoelace area, distance from a point, equality of outlines and of
 * rectangles, copying under another class, and finding a polygon within an image.
 */
#include "geometry/polygon_geometry.hpp"

#include "model/workspace.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Builds a polygon whose class is "c" unless another is given.
tpolygon poly(std::vector<TPoint> points, std::string classe = "c")
{
    return tpolygon{std::move(points), std::move(classe)};
}

const tpolygon square = poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
const tpolygon triangle = poly({{0, 0}, {100, 0}, {50, 80}});
const tpolygon diamond = poly({{50, 0}, {100, 50}, {50, 100}, {0, 50}});
// Between pixels, as other tools' files hold them: answered at whole-pixel resolution.
const tpolygon fractional = poly({{0.25, 0.5}, {10.5, 0.75}, {10.25, 10.5}, {0.5, 10.25}});

}  // namespace

TEST(PolygonGeometry, CentreIsTheOutlineMean)
{
    EXPECT_EQ(centrePolygone(square), (TPoint{5, 5}));
    // The vertex mean is (150/3, 80/3) = (50, 26.67), which comes out as 26: the fraction is
    // dropped.
    EXPECT_EQ(centrePolygone(triangle), (TPoint{50, 26}));
    EXPECT_EQ(centrePolygone(poly({{7, 9}})), (TPoint{7, 9}));
}

TEST(PolygonGeometry, AnEmptyPolygonHasNoCentre)
{
    // An empty outline yields nullopt rather than a point.
    EXPECT_EQ(centrePolygone(poly({})), std::nullopt);
}

// One case: a name for the report, the polygon, the point, and whether the point must be inside.
struct InsideCase {
    const char* name;
    const tpolygon* polygon;
    TPoint point;
    bool inside;
};

class PointInPolygon : public testing::TestWithParam<InsideCase> {};

TEST_P(PointInPolygon, EvenOddWithDownwardRay)
{
    const auto& c = GetParam();
    EXPECT_EQ(pointDansPolygone(*c.polygon, c.point), c.inside) << c.name;
}

const tpolygon onePoint = poly({{5, 5}});
const tpolygon twoPoints = poly({{0, 0}, {10, 10}});

// On the square, points on the left and lower sides count as inside and points on the upper side
// as outside. A vertex met by the ray counts as a crossing of each edge it ends, so the triangle's
// apex and the diamond's bottom vertex add two crossings each. One or two vertices never enclose a
// point.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointInPolygon,
    testing::Values(InsideCase{"square centre", &square, {5, 5}, true},
                    InsideCase{"right of the square", &square, {15, 5}, false},
                    InsideCase{"on the left side", &square, {0, 5}, true},
                    InsideCase{"on the right side", &square, {10, 5}, true},
                    InsideCase{"on the lower side", &square, {5, 10}, true},
                    InsideCase{"on the upper side", &square, {5, 0}, false},
                    InsideCase{"ray meets the apex: two crossings", &triangle, {50, 40}, false},
                    InsideCase{"above the triangle on the apex line", &triangle, {50, -5}, true},
                    InsideCase{"diamond centre on a vertex line", &diamond, {50, 50}, false},
                    InsideCase{"diamond off the vertex line", &diamond, {40, 50}, true},
                    InsideCase{"one vertex is never inside", &onePoint, {5, 5}, false},
                    InsideCase{"two vertices: crossings pair up", &twoPoints, {5, 0}, false},
                    InsideCase{"inside a polygon between pixels", &fractional, {5.5, 5.25}, true},
                    InsideCase{"right of a polygon between pixels", &fractional, {11.5, 5}, false},
                    InsideCase{"above a polygon between pixels", &fractional, {5, -1.5}, false}),
    CaseName());

// Triangle: base 100 × height 80 / 2 = 4000; diamond: diagonals 100 × 100 / 2 = 5000; one or two
// vertices enclose nothing.
TEST(PolygonGeometry, Area)
{
    EXPECT_DOUBLE_EQ(getArea(square), 100);
    EXPECT_DOUBLE_EQ(getArea(triangle), 4000);
    EXPECT_DOUBLE_EQ(getArea(diamond), 5000);
    EXPECT_DOUBLE_EQ(getArea(onePoint), 0);
    EXPECT_DOUBLE_EQ(getArea(twoPoints), 0);
    // The same outline in the other direction has the same area.
    EXPECT_DOUBLE_EQ(getArea(poly({{0, 10}, {10, 10}, {10, 0}, {0, 0}})), 100);
    // Real vertices: the shoelace area of their values.
    EXPECT_DOUBLE_EQ(getArea(poly({{0.5, 0.5}, {10.5, 0.5}, {10.5, 10.25}, {0.5, 10.25}})), 97.5);
    // A bow tie: the lobes cancel.
    EXPECT_DOUBLE_EQ(getArea(poly({{0, 0}, {10, 10}, {10, 0}, {0, 10}})), 0);
}

TEST(PolygonGeometry, DistanceToPolygon)
{
    // A point inside is at distance 0; (20, 5) is 10 from the square's right side at x = 10.
    EXPECT_EQ(distanceAPolygone(square, {5, 5}), 0.0);
    EXPECT_DOUBLE_EQ(distanceAPolygone(square, {20, 5}), 10);
    // From (5, 5) to (8, 9) is a 3-4-5 triangle, so the distance is 5.
    EXPECT_DOUBLE_EQ(distanceAPolygone(onePoint, {8, 9}), 5);
    // An empty polygon gives the fixed large value 999999999 instead of a distance.
    EXPECT_EQ(distanceAPolygone(poly({}), {1, 1}), 999999999.0);
    EXPECT_EQ(distanceAPolygone(fractional, {5.5, 5.25}), 0.0);
    // A point half a pixel off a vertex between pixels.
    EXPECT_DOUBLE_EQ(distanceAPolygone(poly({{20.5, 20.5}}), {20.5, 21}), 0.5);
}

TEST(PolygonGeometry, EqualityIgnoresClassButNotVertexOrder)
{
    const tpolygon a = poly({{0, 0}, {1, 0}, {1, 1}}, "a");
    // The same vertices in another order are not equal.
    EXPECT_FALSE(egalePolygones(a, poly({{1, 0}, {1, 1}, {0, 0}}, "a")));
    EXPECT_TRUE(egalePolygones(a, poly({{0, 0}, {1, 0}, {1, 1}}, "b")));
    EXPECT_FALSE(egalePolygones(a, poly({{0, 0}, {1, 0}})));
    EXPECT_TRUE(egalePolygones(poly({}), poly({})));

    // Rectangles likewise compare their two corners and ignore the class.
    EXPECT_TRUE(egaleRectangles({{1, 2}, {3, 4}, "x"}, {{1, 2}, {3, 4}, "y"}));
    EXPECT_FALSE(egaleRectangles({{1, 2}, {3, 4}, "x"}, {{1, 2}, {3, 5}, "x"}));
}

TEST(PolygonGeometry, CopyWithAnotherClassIsIndependent)
{
    tpolygon original = poly({{1, 2}, {3, 4}}, "old");
    tpolygon copy = recopiePolygone(original, "new");
    EXPECT_EQ(copy.classe, "new");
    // The copy is equal in outline but has its own vertices, so changing it leaves the original as
    // it was.
    EXPECT_TRUE(egalePolygones(copy, original));
    copy.points[0] = {9, 9};
    EXPECT_EQ(original.points[0], (TPoint{1, 2}));
    EXPECT_EQ(original.classe, "old");
}

TEST(PolygonGeometry, IndexPolygoneReturnsTheLastEqual)
{
    Workspace ws;
    ws.imagesContent.resize(2);
    const tpolygon other = poly({{0, 0}, {5, 5}, {0, 5}});
    ws.imagesContent[1].polygones = {other, other, square, other, other, square, other};
    // Copies of square sit at indices 2 and 5, and the later index is returned. A missing polygon,
    // or an image with none, gives -1.
    EXPECT_EQ(indexPolygone(ws, square, 1), 5);
    EXPECT_EQ(indexPolygone(ws, triangle, 1), -1);
    EXPECT_EQ(indexPolygone(ws, square, 0), -1);
}
