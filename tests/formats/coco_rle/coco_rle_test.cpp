/*
 * Tests reading COCO run-length masks and turning them into outlines. readRunLengthMask accepts
 * counts as a list of numbers or as a compressed string, and maskOutlines gives one vertex list
 * per part. The helper set decodes a single pixel by walking the runs, which is how the outline
 * test checks coverage and vertices. The CocoMasks fixture then imports whole files through
 * importCocoPolygons. Those tests check that masks become polygons, that masks of another size
 * than their image are skipped without being filled, that an import leaving out everything ends in
 * one error, and that a malformed mask stops the import with no change.
 */
#include "foundations/rounding.hpp"
#include "formats/coco_rle/run_length_mask.hpp"

#include "formats/coco/coco_import.hpp"
#include "formats/json/json_reader.hpp"
#include "support/case_name.hpp"
#include "format_fixture.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

using namespace tracewell;

namespace {

// 12 x 10, down the columns:      ............
// a square with a hole,           .#####......
// a staircase and a speck.        .#####......
//                                 .##.##......
//                                 .#####......
//                                 .#####.#....
//                                 .......##...
//                                 .......###..
//                                 .#.....####.
//                                 ............
const std::vector<uint64_t> counts{11, 5, 2, 1, 2, 5, 5, 2, 1, 2, 5, 5, 5, 5, 19, 4, 7, 3, 8, 2, 9, 1, 11};
// The same runs as pycocotools' rleToString writes them.
const char* const compressed = ";52L043ML04300>ODO1O1O2";

// Parses the text and reads the mask from its root; a refused mask comes out as JsonFormatError.
RunLengthMask maskOf(const std::string& json)
{
    const ParsedJson parsed(json);
    return readRunLengthMask(parsed.root());
}

// Finds pixel x, y by walking the runs: its index is x x height + y, and odd-numbered runs are
// set. For 1,1 the index is 11, which falls in run 1 (11..15), so the pixel is set. An index past
// all runs reads as unset.
bool set(const RunLengthMask& mask, int x, int y)
{
    uint64_t position = 0;
    const auto index = static_cast<uint64_t>(x) * static_cast<uint64_t>(mask.height) + static_cast<uint64_t>(y);
    for (std::size_t r = 0; r < mask.counts.size(); position += mask.counts[r], ++r)
        if (index < position + mask.counts[r])
            return r % 2 == 1;
    return false;
}

}  // namespace

TEST(RunLengthMask, ListAndStringGiveTheSameRuns)
{
    std::string list;
    for (const uint64_t c : counts)
        list += (list.empty() ? "" : ",") + std::to_string(c);
    // size is height then width, as the assertions on 10 and 12 show.
    const RunLengthMask fromList = maskOf(R"({"size":[10,12],"counts":[)" + list + "]}");
    EXPECT_EQ(fromList.height, 10);
    EXPECT_EQ(fromList.width, 12);
    EXPECT_EQ(fromList.counts, counts);
    // The compressed string must decode to the same runs as the list.
    EXPECT_EQ(maskOf(R"({"counts":")" + std::string(compressed) + R"(","size":[10,12]})").counts, counts);
    // Counts of several groups, and differences to the count two before.
    EXPECT_EQ(maskOf(R"({"size":[400,500],"counts":"PeQ35fdQ30"})").counts,
              (std::vector<uint64_t>{100000, 5, 99990, 5}));
}

// Every pixel of the mask lies inside its part's outline or within half a pixel of it; holes are
// not outlines; a speck of one pixel is an outline of one vertex.
TEST(RunLengthMask, OneOutlinePerPartCoveringItsPixels)
{
    // Height 10, width 12, and the runs above.
    const RunLengthMask mask{10, 12, counts};
    const auto outlines = maskOutlines(mask);
    // There are three parts: the square, whose hole gives no outline of its own, then the
    // staircase, then the speck.
    ASSERT_EQ(outlines.size(), 3u);
    // Vertices sit on pixel centres, so the square's outline runs through its border pixels 1..5
    // rather than around them.
    EXPECT_EQ(outlines[0], (std::vector<TPoint>{{1, 1}, {1, 5}, {5, 5}, {5, 1}}));
    EXPECT_EQ(outlines[2], (std::vector<TPoint>{{1, 8}}));
    std::vector<std::vector<cv::Point>> polygons;
    for (const auto& outline : outlines) {
        polygons.emplace_back();
        for (const TPoint& p : outline)
            polygons.back().push_back({roundHalfEven(p.X), roundHalfEven(p.Y)});
    }
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            if (!set(mask, x, y))
                continue;
            // With distances on, pointPolygonTest is positive inside, zero on the outline and
            // negative outside. best keeps the largest value over all outlines, and -0.5 allows
            // half a pixel.
            double best = -1e9;
            for (const auto& polygon : polygons)
                best = std::max(best, cv::pointPolygonTest(polygon, cv::Point2f(x, y), true));
            EXPECT_GE(best, -0.5) << "pixel " << x << "," << y;
        }
    // Only border pixels are vertices: each lies on the mask.
    for (const auto& outline : outlines)
        for (const TPoint& p : outline)
            EXPECT_TRUE(set(mask, p.X, p.Y)) << p.X << "," << p.Y;
    // A mask with no pixels, and a 3 x 3 mask whose single run of 9 is all unset, give no outline.
    EXPECT_TRUE(maskOutlines({0, 0, {}}).empty());
    EXPECT_TRUE(maskOutlines({3, 3, {9}}).empty());
}

// name labels the case, and json is a mask the reader must refuse.
struct BadMask {
    std::string name;
    std::string json;
};

class RunLengthMaskRefused : public testing::TestWithParam<BadMask> {};

TEST_P(RunLengthMaskRefused, WithAJsonFormatError)
{
    EXPECT_THROW(maskOf(GetParam().json), JsonFormatError);
}

// Runs must add up to height x width: 1 + 2 falls short of 4, and 1 + 2 + 3 goes past it. Each
// case's name says what it breaks.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunLengthMaskRefused,
    testing::Values(BadMask{"no size", R"({"counts":[4]})"}, BadMask{"no counts", R"({"size":[2,2]})"},
                    BadMask{"size of one number", R"({"size":[4],"counts":[4]})"},
                    BadMask{"negative size", R"({"size":[-2,2],"counts":[4]})"},
                    BadMask{"runs short of the mask", R"({"size":[2,2],"counts":[1,2]})"},
                    BadMask{"runs past the mask", R"({"size":[2,2],"counts":[1,2,3]})"},
                    BadMask{"negative run", R"({"size":[2,2],"counts":[5,-1]})"},
                    BadMask{"fractional run", R"({"size":[2,2],"counts":[2.5,1.5]})"},
                    BadMask{"counts an object", R"({"size":[2,2],"counts":{"a":4}})"},
                    BadMask{"character outside the code", R"({"size":[2,2],"counts":"4 "})"},
                    BadMask{"string ends inside a count", R"({"size":[2,2],"counts":"P"})"},
                    BadMask{"count of too many groups", R"({"size":[2,2],"counts":"PPPPPPPPPPPPP0"})"},
                    BadMask{"difference below zero", R"({"size":[2,2],"counts":"112M"})"},
                    BadMask{"larger than any mask", R"({"size":[100000,100000],"counts":[10000000000]})"}),
    CaseName());

namespace {

// Two images 12 wide and 10 high, the size of the mask above. import wraps the annotations in a
// file with image ids 1 and 2 and the category person, then runs importCocoPolygons.
struct CocoMasks : FormatFixture {
    void SetUp() override
    {
        addImage("a.jpg", 12, 10);
        addImage("b.jpg", 12, 10);
    }

    Outcome import(const std::string& annotations)
    {
        givenFile(R"({"images":[{"id":1,"file_name":"a.jpg"},{"id":2,"file_name":"b.jpg"}],)"
                  R"("categories":[{"id":1,"name":"person"}],"annotations":[)" + annotations + "]}");
        return importCocoPolygons(ws, ui);
    }
};

}  // namespace

TEST_F(CocoMasks, EveryPartOfAMaskComesInAsAPolygonOfItsClassAndTheReportCountsThem)
{
    // A crowd mask goes on a.jpg, and a crowd of two polygon rings goes on b.jpg.
    ASSERT_EQ(import(R"({"image_id":1,"category_id":1,"iscrowd":1,"segmentation":{"size":[10,12],"counts":")" +
                     std::string(compressed) + R"("}},)"
                     R"({"image_id":2,"category_id":1,"iscrowd":1,"segmentation":[[1,1,5,1,5,5],[7,7,9,7,9,9]]})"),
              Outcome::Done);
    const auto& polygons = ws.imagesContent[0].polygones;
    // The mask gives three outlines, but the speck's single vertex is left out, as the report's
    // last line counts.
    ASSERT_EQ(polygons.size(), 2u);  // the speck has too few vertices
    EXPECT_EQ(polygons[0], (tpolygon{{{1, 1}, {1, 5}, {5, 5}, {5, 1}}, "person"}));
    EXPECT_EQ(polygons[1].classe, "person");
    EXPECT_EQ(ws.imagesContent[1].polygones.size(), 2u) << "a crowd of polygons comes in too";
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 4 polygone(s)\r"
                                                    "Converti : 1 masque(s) RLE en 2 polygone(s)\r"
                                                    "Dont 2 annotation(s) de foule\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s)\rLaissé de côté :\r"
                                                    "  1 forme(s) de moins de 2 points"});
}

// Ten masks of 16384 x 16384 pixels fit in a few hundred bytes: each would be filled for nothing.
TEST_F(CocoMasks, AMaskOfAnotherSizeThanItsImageIsLeftOutUnfilled)
{
    // Ten masks of 16384 x 16384 each have one set run covering all 268435456 pixels. One more is
    // sized 12 high and 10 wide, transposed from its 10 x 12 image. All eleven are left out and
    // kept as read, and only the polygon on b.jpg comes in.
    std::string annotations = R"({"image_id":2,"category_id":1,"iscrowd":0,"segmentation":[[1,1,5,1,5,5]]})";
    for (int k = 0; k < 10; ++k)
        annotations += R"(,{"image_id":1,"category_id":1,"iscrowd":1,"segmentation":{"size":[16384,16384],)"
                       R"("counts":[0,268435456]}})";
    annotations += R"(,{"image_id":1,"category_id":1,"iscrowd":1,"segmentation":{"size":[12,10],"counts":[120]}})";
    ASSERT_EQ(import(annotations), Outcome::Done);
    EXPECT_TRUE(ws.imagesContent[0].polygones.empty());
    EXPECT_EQ(ws.imagesContent[1].polygones.size(), 1u);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 1 polygone(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s), 11 forme(s) que nous ne "
                                                    "pouvons pas modifier : annotation (11)\rLaissé de côté :\r"
                                                    "  11 masque(s) d'une autre taille que leur image"});
}

// Everything read left out: one failure says so, never "Imported!" above "Nothing added.". The file
// is read on a worker while the caller's thread shows what goes on, and ends that display.
TEST_F(CocoMasks, AnImportThatLeavesOutEverythingEndsWithOneFailure)
{
    // langue 1 gives the English texts expected below.
    ws.langue = 1;
    ASSERT_EQ(import(R"({"image_id":1,"category_id":1,"iscrowd":1,"segmentation":{"size":[16384,16384],)"
                     R"("counts":[0,268435456]}})"),
              Outcome::Done);
    // The first waiting text names the file, and the last one, empty, ends the display.
    ASSERT_GE(ui.waitingTexts.size(), 2u);
    EXPECT_EQ(ui.waitingTexts.front(), "Reading \"in.json\"…");
    EXPECT_EQ(ui.waitingTexts.back(), "");
    EXPECT_TRUE(ui.progressTexts.empty()) << "nothing printed by a front end without a window";
    EXPECT_TRUE(ui.messages.empty());
    // The import still returns Done, and the failure is reported as an error that lists what was
    // left out.
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! nothing was imported: everything read was left out.\r"
                                                  "Left out:\r  1 mask(s) of another size than their image"});
}

TEST_F(CocoMasks, AMalformedMaskStopsTheImportAndChangesNothing)
{
    addPolygon(0, {{0, 0}, {3, 0}, {3, 3}}, "kept");
    // The workspace is copied so that its images' contents can be compared after the failed
    // import.
    const Workspace before = ws;
    // The first annotation is valid, yet nothing of it is kept, because a single run of 7 pixels
    // in a mask of 120 stops the whole import.
    EXPECT_EQ(import(R"({"image_id":1,"category_id":1,"iscrowd":0,"segmentation":[[1,1,5,1,5,5]]},)"
                     R"({"image_id":2,"category_id":1,"iscrowd":1,"segmentation":{"size":[10,12],"counts":[7]}})"),
              Outcome::Failed);
    EXPECT_EQ(ws.imagesContent, before.imagesContent);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("cover 7 pixels, not 120"), std::string::npos) << ui.errors[0];
}
