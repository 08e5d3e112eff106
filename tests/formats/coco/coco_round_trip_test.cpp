/*
 * Checks that importing a COCO polygons file or keypoints file and exporting it again gives back
 * the same JSON value. It also checks that editing the workspace in between changes only the
 * edited values. Both texts are compared after compactJson reprints them, so layout plays no part.
 * The CocoRoundTrip fixture registers a.jpg and b.jpg, runs a given importer that must return
 * Done, and exports after refreshing the classes. A parameterised subclass runs the untouched
 * round trip for each file. Two more tests edit the workspace and patch the expected text where
 * the edit should show.
 */
#include "formats/coco/coco_export.hpp"
#include "formats/coco/coco_import.hpp"
#include "formats/coco_keypoints/coco_keypoints_import.hpp"
#include "formats/json/compact_json.hpp"
#include "formats/json/json_reader.hpp"
#include "format_fixture.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Files as converters and labelling tools write them: info and licenses, image fields of their own,
// ids of their choosing in no particular order, supercategories, attributes, fractions, an object
// in several rings, a run-length mask, a box without a polygon, keys of their own.
const std::string polygons = R"({
  "info": {"description": "dental set", "version": "1.0", "year": 2024, "contributor": "", "date_created": "2024-05-17"},
  "licenses": [{"id": 3, "name": "CC BY 4.0", "url": "https://creativecommons.org/licenses/by/4.0/"}],
  "categories": [{"id": 7, "name": "tooth", "supercategory": "mouth"}, {"id": 2, "name": "crown", "supercategory": ""},
                 {"id": 9, "name": "unused", "supercategory": "mouth"}],
  "images": [
    {"id": 40, "width": 32, "height": 16, "file_name": "b.jpg", "license": 3, "flickr_url": "", "coco_url": "",
     "date_captured": "2024-05-17 10:12:00"},
    {"id": 12, "width": 64, "height": 48, "file_name": "JPEGImages/a.jpg", "license": 3, "flickr_url": "",
     "coco_url": "http://example.org/a.jpg", "date_captured": 0}
  ],
  "annotations": [
    {"id": 101, "image_id": 12, "category_id": 7, "segmentation": [[10.5, 20.25, 30.75, 20.25, 30.75, 40.125]],
     "area": 207.515625, "bbox": [10.5, 20.25, 20.25, 19.875], "iscrowd": 0, "attributes": {"occluded": false, "side": "left"}},
    {"id": 55, "image_id": 40, "category_id": 2, "segmentation": [[1.1, 1.2, 5.3, 1.2, 5.3, 5.4], [10, 10, 20, 10, 20, 14.5]],
     "area": 31.32, "bbox": [1.1, 1.2, 18.9, 13.3], "iscrowd": 0, "attributes": {}, "score": 0.93},
    {"id": 102, "image_id": 12, "category_id": 7, "segmentation": {"size": [48, 64], "counts": [130, 3, 45, 3, 45, 3, 2843]},
     "area": 9.0, "bbox": [2.0, 34.0, 3.0, 3.0], "iscrowd": 1},
    {"id": 103, "image_id": 12, "category_id": 2, "segmentation": [], "area": 12.0, "bbox": [1, 1, 4, 3], "iscrowd": 0},
    {"id": 104, "image_id": 12, "category_id": 2, "segmentation": [[40, 5, 50, 5, 50, 15, 40, 15]], "area": 100,
     "bbox": [40, 5, 10, 10], "iscrowd": 0, "extra": null}
  ],
  "tool": {"name": "converter", "version": "0.3"}
})";

// Keypoints come in triples of x, y and visibility. The second triple, 0,0,0, is unannotated and
// the last has visibility 1, so only two points reach the workspace.
const std::string keypoints = R"({
  "info": {"description": "poses"},
  "images": [{"id": 1, "file_name": "a.jpg", "width": 64, "height": 48, "license": 0},
             {"id": 2, "file_name": "b.jpg", "width": 32, "height": 16, "license": 0}],
  "annotations": [
    {"segmentation": [[5.5, 5.5, 30.25, 5.5, 30.25, 40.75, 5.5, 40.75]], "num_keypoints": 3, "area": 858.0625,
     "iscrowd": 0, "keypoints": [10.5, 12.25, 2, 0, 0, 0, 20, 30.5, 2, 14, 15, 1], "image_id": 1, "bbox": [5.5, 5.5, 24.75, 35.25],
     "category_id": 1, "id": 900100, "attributes": {"occluded": true}}
  ],
  "categories": [{"supercategory": "person", "id": 1, "name": "person",
                  "keypoints": ["nose", "left_eye", "right_eye", "left_ear"], "skeleton": [[1, 2], [1, 3], [2, 4]]}]
})";

// file points at one of the two texts above, import is the importer to run, and keypoints picks
// which document exported() builds.
struct RoundTripCase {
    std::string name;
    const std::string* file;
    Outcome (*import)(Workspace&, Ui&);
    bool keypoints;
};

class CocoRoundTrip : public FormatFixture {
protected:
    void SetUp() override
    {
        // Names and sizes match the images of both files: a.jpg is 64 x 48 and b.jpg is 32 x 16.
        addImage("a.jpg", 64, 48);
        addImage("b.jpg", 32, 16);
    }

    void importFile(const std::string& text, Outcome (*import)(Workspace&, Ui&))
    {
        givenFile(text);
        // A failed import leaves this helper and marks the test failed; the calling test goes on.
        ASSERT_EQ(import(ws, ui), Outcome::Done);
    }

    std::string exported(bool keypointsDocument)
    {
        // Class lists are refreshed from the workspace before either document is built. The
        // keypoints export returns a result whose text is taken.
        updateClasses(ws);
        return compactOf(keypointsDocument ? cocoKeypointsDocument(ws, ui).text : cocoPolygonsDocument(ws, ui));
    }

    // Parsing and reprinting in one compact form makes the comparison about the JSON value, not
    // its spacing.
    static std::string compactOf(const std::string& text) { return compactJson(ParsedJson(text).root()); }
};

class CocoFileRoundTrip : public CocoRoundTrip, public testing::WithParamInterface<RoundTripCase> {};

}  // namespace

TEST_P(CocoFileRoundTrip, GivesBackTheSameJsonValue)
{
    importFile(*GetParam().file, GetParam().import);
    EXPECT_EQ(exported(GetParam().keypoints), compactOf(*GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Files, CocoFileRoundTrip,
                         testing::Values(RoundTripCase{"polygons", &polygons, importCocoPolygons, false},
                                         RoundTripCase{"keypoints", &keypoints, importCocoKeypoints, true}),
                         CaseName{});

// A correction pass: a class changed, a vertex moved, a ring deleted, a polygon added; every other
// value stays as it was read, and what was made here is numbered after the file's ids.
TEST_F(CocoRoundTrip, AnEditChangesOnlyWhatWasEdited)
{
    importFile(polygons, importCocoPolygons);
    auto& a = ws.imagesContent[0].polygones;  // 101, the mask's outline (102), 104
    auto& b = ws.imagesContent[1].polygones;  // 55's two rings
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 2u);
    // Annotation 101 goes from tooth to crown, so only its category_id changes, from 7 to 2.
    a[0].classe = "crown";
    // The first vertex of 104 moves from 40,5 to 41,5. Its ring is then written closed and with
    // decimals. The area is 95, the trapezoid with sides 9 and 10 and height 10. The bbox width is
    // 11, as 50 - 40 + 1.
    a[2].points[0] = {41, 5};
    // Dropping 55's second ring leaves one closed ring. Its area is 4.2 x 4.2 / 2 = 8.82, and each
    // bbox side is 5.3 - 1.1 + 1 = 5.2, both written with the digits the export gives.
    b.pop_back();
    // The new class "filling" gets category id 10, one past the largest, 9. The new annotation
    // gets id 105, one past 104, on image 40, which is b.jpg.
    b.push_back({{{2, 2}, {4, 2}, {4, 4}}, "filling"});

    std::string expected = compactOf(polygons);
    // A fragment that is not found fails the test with the fragment printed, and leaves expected
    // unchanged.
    const auto replace = [&expected](const std::string& from, const std::string& to) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("{\"id\":9,\"name\":\"unused\",\"supercategory\":\"mouth\"}",
            "{\"id\":9,\"name\":\"unused\",\"supercategory\":\"mouth\"},{\"id\":10,\"name\":\"filling\",\"supercategory\":\"polygone\"}");
    // a[1], the outline of mask 102, is not edited, so 102 keeps its mask as read; 103 also stays
    // as read.
    replace("\"image_id\":12,\"category_id\":7,\"segmentation\":[[10.5,", "\"image_id\":12,\"category_id\":2,\"segmentation\":[[10.5,");
    replace("\"segmentation\":[[1.1,1.2,5.3,1.2,5.3,5.4],[10,10,20,10,20,14.5]],\"area\":31.32,\"bbox\":[1.1,1.2,18.9,13.3]",
            "\"segmentation\":[[1.1,1.2,5.3,1.2,5.3,5.4,1.1,1.2]],\"area\":8.82000000029802,\"bbox\":[1.1,1.2,5.199999999999999,5.2]");
    replace("\"segmentation\":[[40,5,50,5,50,15,40,15]],\"area\":100,\"bbox\":[40,5,10,10]",
            "\"segmentation\":[[41.0,5.0,50.0,5.0,50.0,15.0,40.0,15.0,41.0,5.0]],\"area\":95.0,\"bbox\":[40.0,5.0,11.0,11.0]");
    // The new annotation follows the file's last one, with its keys in the order the export writes
    // them.
    replace("\"extra\":null}", "\"extra\":null},{\"id\":105,\"image_id\":40,\"segmentation\":[[2.0,2.0,4.0,2.0,4.0,4.0,2.0,2.0]],"
                               "\"category_id\":10,\"bbox\":[2.0,2.0,3.0,3.0],\"area\":2.0,\"iscrowd\":0}");
    EXPECT_EQ(exported(false), expected);
}

// A keypoint moved: the instance's keypoints are written from the work, a hidden one kept as read,
// everything else as read.
TEST_F(CocoRoundTrip, AMovedKeypointRewritesTheKeypointsOnly)
{
    importFile(keypoints, importCocoKeypoints);
    ASSERT_EQ(ws.pointsImages[0].points.size(), 2u);
    // Of the two imported points, the second is 20,30.5; only its x moves, to 21.
    ws.pointsImages[0].points[1].point = {21, 30.5};
    std::string expected = compactOf(keypoints);
    const std::string from = "[10.5,12.25,2,0,0,0,20,30.5,2,14,15,1]";
    // The hidden 14,15,1 and the unannotated 0,0,0 stay as read around the moved value.
    expected.replace(expected.find(from), from.size(), "[10.5,12.25,2,0,0,0,21,30.5,2,14,15,1]");
    EXPECT_EQ(exported(true), expected);
}
