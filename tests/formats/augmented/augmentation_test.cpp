/*
 * Checks the eight numbered picture transformations against a 100 × 50 picture: their names,
 * rotate types, and where the corner (0, 0) and the point (7, 3) go. Numbers outside 1–8 throw
 * std::out_of_range from each entry point. A transformed polygon keeps its class and vertex order
 * and leaves the source polygon as it was. Transformed file names put " - " and the transformation
 * name before the last extension of the file name.
 */
#include "formats/augmented/augmentation.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tracewell;

struct TransformationCase {
    std::string name;
    int32_t transformation;
    int rotateType;
    // For example, transformation 3 sends the corner to (99, 49), since x goes to 99 − x and y to
    // 49 − y.
    TPoint corner;  // where (0, 0) of a 100 x 50 picture goes
    TPoint inner;   // where (7, 3) goes
};

class Transformation : public testing::TestWithParam<TransformationCase> {};

TEST_P(Transformation, MapsPointsOfA100By50Picture)
{
    const TransformationCase& c = GetParam();
    EXPECT_EQ(transformationName(c.transformation), c.name);
    EXPECT_EQ(static_cast<int>(transformationToRotateType(c.transformation)), c.rotateType);
    EXPECT_EQ(transformePoint({0, 0}, c.transformation, 100, 50), c.corner);
    EXPECT_EQ(transformePoint({7, 3}, c.transformation, 100, 50), c.inner);
}

// Quarter-turn cases swap the axes. Transformation 6 maps (x, y) to (49 − y, x), so (7, 3) goes to
// (46, 7); transformation 2 only flips x, so 7 becomes 99 − 7 = 92.
INSTANTIATE_TEST_SUITE_P(
    AllEight, Transformation,
    testing::Values(TransformationCase{"RotateNoneFlipNone", 1, 0, {0, 0}, {7, 3}},
                    TransformationCase{"RotateNoneFlipX", 2, 4, {99, 0}, {92, 3}},
                    TransformationCase{"Rotate180FlipNone", 3, 2, {99, 49}, {92, 46}},
                    TransformationCase{"Rotate180FlipX", 4, 6, {0, 49}, {7, 46}},
                    TransformationCase{"Rotate90FlipX", 5, 5, {0, 0}, {3, 7}},
                    TransformationCase{"Rotate90FlipNone", 6, 1, {49, 0}, {46, 7}},
                    TransformationCase{"Rotate270FlipX", 7, 7, {49, 99}, {46, 92}},
                    TransformationCase{"Rotate270FlipNone", 8, 3, {0, 99}, {3, 92}}),
    CaseName());

// 0, 9 and −1 are each refused, through three different functions.
TEST(Transformation, NumbersOutsideOneToEightAreRefused)
{
    EXPECT_THROW(transformationToRotateType(0), std::out_of_range);
    EXPECT_THROW(transformePoint({0, 0}, 9, 10, 10), std::out_of_range);
    EXPECT_THROW(getFileNameTransformedJPEG("a.jpg", -1), std::out_of_range);
}

TEST(Transformation, PolygonKeepsClassAndVertexOrder)
{
    const tpolygon source{{{0, 0}, {10, 0}, {10, 5}}, "chat"};
    const tpolygon rotated = transformePolygone(source, 6, 100, 50);
    EXPECT_EQ(rotated.classe, "chat");
    // By transformation 6's rule (x, y) → (49 − y, x): (0, 0) → (49, 0), (10, 0) → (49, 10), (10,
    // 5) → (44, 10).
    EXPECT_EQ(rotated.points, (std::vector<TPoint>{{49, 0}, {49, 10}, {44, 10}}));
    // The source polygon is left unchanged.
    EXPECT_EQ(source.points[1], (TPoint{10, 0}));
}

struct FileNameCase {
    std::string name;
    std::string file;
    int32_t transformation;
    std::string expected;
};

class TransformedFileName : public testing::TestWithParam<FileNameCase> {};

TEST_P(TransformedFileName, SuffixGoesBeforeTheExtension)
{
    const FileNameCase& c = GetParam();
    EXPECT_EQ(getFileNameTransformedJPEG(c.file, c.transformation), c.expected);
}

// Only the last dot of the file name splits off the extension, and its case is kept. A dot inside
// the folder part alone ("v1.2/scan") leaves the name without an extension.
INSTANTIATE_TEST_SUITE_P(
    Names, TransformedFileName,
    testing::Values(FileNameCase{"jpg", "cat.jpg", 6, "cat - Rotate90FlipNone.jpg"},
                    FileNameCase{"identity_too", "cat.jpg", 1, "cat - RotateNoneFlipNone.jpg"},
                    FileNameCase{"jpeg", "photo.jpeg", 4, "photo - Rotate180FlipX.jpeg"},
                    FileNameCase{"last_dot", "a.b.JPG", 3, "a.b - Rotate180FlipNone.JPG"},
                    FileNameCase{"no_extension", "scan", 2, "scan - RotateNoneFlipX"},
                    FileNameCase{"dot_in_folder_only", "v1.2/scan", 8, "v1.2/scan - Rotate270FlipNone"}),
    CaseName());
