/*
 * Tests how a COCO segmentation value becomes a polygon, and how the image ids of a COCO file are
 * matched to workspace images. Parameterised cases parse segmentation texts with ParsedJson, pass
 * the root to COCOtoPolygon and compare the vertices and the class. Further tests check which
 * values are refused with JsonFormatError, and which index CocoImageIds, built from the "images"
 * arrays and the workspace names, gives for numbers, strings, unknown ids and null.
 */
#include "formats/coco/coco_reading.hpp"

#include "formats/json/json_reader.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// One case: the segmentation value as JSON text and the vertices COCOtoPolygon should give, with
// name labelling the case through CaseName.
struct SegmentationCase {
    std::string name;
    std::string segmentation;
    std::vector<TPoint> vertices;
};

class CocoToPolygon : public testing::TestWithParam<SegmentationCase> {};

TEST_P(CocoToPolygon, ReadsTheFirstRing)
{
    const ParsedJson json(GetParam().segmentation);
    const tpolygon p = COCOtoPolygon(json.root(), "cat");
    EXPECT_EQ(p.points, GetParam().vertices);
    EXPECT_EQ(p.classe, "cat");
}

// A closing pair equal to the first vertex is dropped, so ending on 10,20 gives three vertices
// while ending on 10,40 keeps four. A trailing lone number such as 99 is ignored, and so are the
// rings after the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CocoToPolygon,
    testing::Values(
        SegmentationCase{"eight numbers closed by our export", "[[10.0,20.0,30.0,20.0,30.0,40.0,10.0,20.0]]",
                         {{10, 20}, {30, 20}, {30, 40}}},
        SegmentationCase{"eight numbers of another tool", "[[10,20,30,20,30,40,10,40]]", {{10, 20}, {30, 20}, {30, 40}, {10, 40}}},
        SegmentationCase{"nine numbers closed", "[[10,20,30,20,30,40,10,20,99]]", {{10, 20}, {30, 20}, {30, 40}}},
        SegmentationCase{"nine numbers open", "[[10,20,30,20,30,40,10,40,99]]", {{10, 20}, {30, 20}, {30, 40}, {10, 40}}},
        SegmentationCase{"fractions kept", "[[12.5,13.5,2.5,-0.5,7.49,233.33333333333331]]",
                         {{12.5, 13.5}, {2.5, -0.5}, {7.49, 233.33333333333331}}},
        SegmentationCase{"numbers as text", "[[\"1.5\",\"2\",\"3e0\",4]]", {{1.5, 2}, {3, 4}}},
        SegmentationCase{"further rings are ignored", "[[1,1,5,1,5,5],[9,9,9,9,9,9]]", {{1, 1}, {5, 1}, {5, 5}}},
        SegmentationCase{"four numbers equal pairs give one vertex", "[[3,3,3,3]]", {{3, 3}}},
        SegmentationCase{"three numbers give nothing", "[[1,2,3]]", {}},
        SegmentationCase{"no ring gives nothing", "[]", {}}),
    CaseName{});

TEST(CocoToPolygon, RefusesWhatIsNotACoordinate)
{
    EXPECT_THROW(COCOtoPolygon(ParsedJson("[[1,2,\"x\",4]]").root(), ""), JsonFormatError);
    EXPECT_THROW(COCOtoPolygon(ParsedJson("[{\"counts\":[1]}]").root(), ""), JsonFormatError);
    EXPECT_THROW(COCOtoPolygon(ParsedJson("[[1,2,null,4]]").root(), ""), JsonFormatError);
}

// Both "images" arrays are read, so id 6 finds c.jpg at index 2. An entry without an id is
// skipped, and the duplicate id 1 keeps its first image, b.jpg. Id 5 names a file that is not
// among the workspace names, so it gives -1.
TEST(CocoImageIds, MatchByTextFormAndSkipObjectsLackingAKey)
{
    const std::vector<std::string> images{"a.jpg", "b.jpg", "c.jpg"};
    const ImageNames names(images);
    const ParsedJson json("{\"images\":[{\"id\":1,\"file_name\":\"b.jpg\"},{\"file_name\":\"a.jpg\"},"
                          "{\"id\":\"x\",\"file_name\":\"c.jpg\"},{\"id\":1,\"file_name\":\"a.jpg\"},"
                          "{\"id\":5,\"file_name\":\"elsewhere.jpg\"}],\"images\":[{\"id\":6,\"file_name\":\"c.jpg\"}]}");
    const CocoImageIds ids(json.root(), names);
    const ParsedJson refs("[1, 1.0, \"1\", \"x\", 5, 6, 2, null]");
    const auto& r = refs.root();
    // 1, 1.0 and "1" all find the image with id 1, and the string "x" finds c.jpg.
    EXPECT_EQ(ids.imageIndexOf(r[0]), 1);
    EXPECT_EQ(ids.imageIndexOf(r[1]), 1);
    EXPECT_EQ(ids.imageIndexOf(r[2]), 1);
    EXPECT_EQ(ids.imageIndexOf(r[3]), 2);
    EXPECT_EQ(ids.imageIndexOf(r[4]), -1);
    EXPECT_EQ(ids.imageIndexOf(r[5]), 2);
    EXPECT_EQ(ids.imageIndexOf(r[6]), -1);
    EXPECT_EQ(ids.imageIndexOf(r[7]), -1);
    // "images" must be an array of objects: an object, or an array holding a number, is refused.
    EXPECT_THROW(CocoImageIds(ParsedJson("{\"images\":{}}").root(), names), JsonFormatError);
    EXPECT_THROW(CocoImageIds(ParsedJson("{\"images\":[3]}").root(), names), JsonFormatError);
}

}  // namespace
