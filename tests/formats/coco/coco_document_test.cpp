/*
 * Tests the COCO building blocks one by one: segmentation, bbox and area of a polygon, the member
 * order of an annotation, the category lists, the rule that assigns points to polygons, keypoint
 * slots and the messages in both languages. Each writer runs into a fresh JsonWriter through
 * written(), and the JSON text is compared exactly.
 */
#include "formats/coco/coco_document.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Runs write on a new JsonWriter, takes its line and drops the last two characters, the line end,
// so each expectation holds the JSON alone.
std::string written(const std::function<void(JsonWriter&)>& write)
{
    JsonWriter w;
    write(w);
    std::string text = w.takeLine();
    return text.substr(0, text.size() - 2);
}

TEST(CocoShapes, SegmentationClosesTheRingAndBboxCountsPixelsInclusively)
{
    const tpolygon p{{{10, 20}, {30, 20}, {30, 40}}, "c"};
    // The ring is closed by repeating the first vertex at the end.
    EXPECT_EQ(written([&](JsonWriter& w) { getCocoPolygon(w, p); }), "[[10.0,20.0,30.0,20.0,30.0,40.0,10.0,20.0]]");
    // The width and height count pixels inclusively: 30 − 10 + 1 = 21 and 40 − 20 + 1 = 21. A
    // single point therefore gives a 1 × 1 box.
    EXPECT_EQ(written([&](JsonWriter& w) { getBBOX(w, p); }), "[10.0,20.0,21.0,21.0]");
    EXPECT_EQ(written([&](JsonWriter& w) { getBBOX(w, tpolygon{{{5, 5}}, ""}); }), "[5.0,5.0,1.0,1.0]");
    // Right and bottom start at 0: a shape wholly at negative x keeps right 0.
    EXPECT_EQ(written([&](JsonWriter& w) { getBBOX(w, tpolygon{{{-10, 2}, {-4, 3}}, ""}); }), "[-10.0,2.0,11.0,2.0]");
}

TEST(CocoShapes, AnnotationMembersInOrder)
{
    EXPECT_EQ(written([](JsonWriter& w) {
                  // The category id is written as given, even −1. The area, 200.0, is half of the
                  // 20 × 20 triangle's box.
                  beginCocoAnnotation(w, 7, 3, tpolygon{{{10, 20}, {30, 20}, {30, 40}}, "c"}, -1);
                  w.endObject();
              }),
              "{\"id\":7,\"image_id\":3,\"segmentation\":[[10.0,20.0,30.0,20.0,30.0,40.0,10.0,20.0]],"
              "\"category_id\":-1,\"bbox\":[10.0,20.0,21.0,21.0],\"area\":200.0,\"iscrowd\":0}");
}

struct AreaCase {
    std::string name;
    std::vector<TPoint> vertices;
    std::string area;
};

class CocoArea : public testing::TestWithParam<AreaCase> {};

// Looking for "area" right before "iscrowd" checks both the value and its place in the annotation.
TEST_P(CocoArea, WrittenWithAPoint)
{
    const std::string annotation = written([](JsonWriter& w) {
        beginCocoAnnotation(w, 1, 1, tpolygon{GetParam().vertices, "c"}, 1);
        w.endObject();
    });
    EXPECT_NE(annotation.find("\"area\":" + GetParam().area + ",\"iscrowd\""), std::string::npos) << annotation;
}

// Worked areas: 401 × 1 / 2 = 200.5. The trapezoid has parallel sides 20 and 19 and height 20, so
// (20 + 19) / 2 × 20 = 390. Two vertices enclose nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CocoArea,
                         testing::Values(AreaCase{"integral", {{10, 20}, {30, 20}, {30, 40}}, "200.0"},
                                         AreaCase{"half", {{0, 0}, {401, 0}, {0, 1}}, "200.5"},
                                         AreaCase{"quadrilateral", {{0, 0}, {20, 0}, {20, 20}, {1, 20}}, "390.0"},
                                         AreaCase{"two vertices", {{0, 0}, {20, 5}}, "0.0"}),
                         CaseName{});

TEST(CocoCategories, PolygonClassesAndTheKeypointCategoryWithItsSkeleton)
{
    EXPECT_EQ(written([](JsonWriter& w) { writePolygonCategories(w, {"cat", "été"}); }),
              "[{\"id\":1,\"name\":\"cat\",\"supercategory\":\"polygone\"},"
              "{\"id\":2,\"name\":\"\\u00E9t\\u00E9\",\"supercategory\":\"polygone\"}]");
    // The skeleton links each keypoint to the next by zero-based index, so three names give
    // [0,1],[1,2] and a single name gives an empty skeleton.
    EXPECT_EQ(written([](JsonWriter& w) { writeKeypointCategory(w, {"A", "B", "C"}); }),
              "[{\"id\":1,\"name\":\"points\",\"supercategory\":\"points\",\"keypoints\":[\"A\",\"B\",\"C\"],"
              "\"skeleton\":[[0,1],[1,2]]}]");
    EXPECT_EQ(written([](JsonWriter& w) { writeKeypointCategory(w, {"A"}); }),
              "[{\"id\":1,\"name\":\"points\",\"supercategory\":\"points\",\"keypoints\":[\"A\"],\"skeleton\":[]}]");
    // categoryIdOf gives the 1-based position of the first matching name, compares
    // case-sensitively and returns −1 when no name matches.
    EXPECT_EQ(categoryIdOf({"a", "b", "a"}, "a"), 1);
    EXPECT_EQ(categoryIdOf({"a", "b"}, "b"), 2);
    EXPECT_EQ(categoryIdOf({"a", "b"}, "B"), -1);
}

// Two squares side by side: polygon 1 spans x 0..10, polygon 2 x 20..30.
const std::vector<tpolygon> squares{{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "p"}, {{{20, 0}, {30, 0}, {30, 10}, {20, 10}}, "p"}};

struct OwnerCase {
    std::string name;
    // The point's third field names a polygon by number, and 0 names none, as the cases show.
    tpoint_ point;
    int32_t owner;
};

class OwnerRule : public testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerRule, GivesThePolygon)
{
    EXPECT_EQ(pointOwners(squares, {GetParam().point}), std::vector<int32_t>{GetParam().owner});
}

// The two squares are 10 apart, so x = 16 lies 4 from the second and 6 from the first, and x = 15
// ties at 5. A named polygon is kept even when it does not exist.
INSTANTIATE_TEST_SUITE_P(Cases, OwnerRule,
                         testing::Values(OwnerCase{"inside the first", {{5, 5}, "A", 0}, 1},
                                         OwnerCase{"nearer the second", {{16, 5}, "A", 0}, 2},
                                         OwnerCase{"tie goes to the earlier", {{15, 5}, "A", 0}, 1},
                                         OwnerCase{"named polygon wins over distance", {{5, 5}, "A", 2}, 2},
                                         OwnerCase{"named polygon that does not exist", {{5, 5}, "A", 7}, 7}),
                         CaseName{});

TEST(OwnerRule, NoPolygonNoOwner)
{
    // With no polygons and no polygon named, the owner is 0.
    EXPECT_EQ(pointOwners({}, {{{5, 5}, "A", 0}}), std::vector<int32_t>{0});
}

TEST(KeypointSlots, FirstPointOfEachClassPerPolygon)
{
    const std::vector<tpoint_> points{{{5, 7}, "A", 0}, {{6, 6}, "A", 0}, {{25, 5}, "B", 0}, {{1, 1}, "B", 2},
                                      {{9, 9}, "C", 5}};
    // Point 1 is a second A for polygon 1, so it is ignored. Point 3 names polygon 2 but comes
    // after point 2, which already holds polygon 2's B. Point 4 names polygon 5, which does not
    // exist, so it fills no slot.
    const auto slots = keypointSlots(squares, points, {"A", "B", "C"});
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0], (std::vector<const tpoint_*>{&points[0], nullptr, nullptr}));
    EXPECT_EQ(slots[1], (std::vector<const tpoint_*>{nullptr, &points[2], nullptr}));

    EXPECT_EQ(written([](JsonWriter& w) {
                  w.beginObject();
                  // Each slot is written as x, y, v, with v = 2 when the slot holds a point and
                  // 0,0,0 when it is empty. A point at the origin still counts, so num_keypoints
                  // is 2.
                  writeKeypointMembers(w, {TPoint{5, 7}, std::nullopt, TPoint{0, 0}});
                  w.endObject();
              }),
              "{\"num_keypoints\":2,\"keypoints\":[5,7,2,0,0,0,0,0,2]}");
}

TEST(CocoMessages, BothLanguages)
{
    // A language of 0 gives French and 1 gives English.
    EXPECT_EQ(missingKeypointWarning(2, 3, "B", 0), "Le polygone 2 de l'image 3 n'a pas de point de classe B !");
    EXPECT_EQ(missingKeypointWarning(2, 3, "B", 1), "The polygon 2 of image 3 hasn't points of class B !");
    EXPECT_EQ(corruptedImageMessage("x.jpg", 0), "Erreur ! l'image x.jpg est corrompue ! Elle ne sera pas traitée !");
    EXPECT_EQ(corruptedImageMessage("x.jpg", 1), "Error ! the image x.jpg is corrupted ! It will not be processed !");
}

}  // namespace
