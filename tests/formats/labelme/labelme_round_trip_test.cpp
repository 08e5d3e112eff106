/*
 * Checks that a LabelMe file imported and then written back by labelMeDocument is the same JSON
 * value, for files of three kinds. Both sides go through ParsedJson and compactJson, so spacing
 * does not count, but members, their order, numbers as written and the order of shapes do. Each
 * case imports a.json into the fixture's single image and exports image 0. The other tests edit
 * the work in between and check that only what was edited changes and that new shapes go at the
 * end.
 */
#include "formats/json/compact_json.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/labelme/labelme_export.hpp"
#include "formats/labelme/labelme_import.hpp"
#include "io/file_io.hpp"

#include "support/case_name.hpp"
#include "text_folder_fixture.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Files as the tools write them: fractions, groups, flags, descriptions, keys of their own, the
// picture inline or not, shapes of every kind, shapes in no particular order of kinds.
const std::string labelMe5 = R"({
  "version": "5.4.1",
  "flags": {"reviewed": true, "blurry": false},
  "shapes": [
    {"label": "person", "points": [[233.33333333333331, 12.5], [250.66666666666669, 12.5], [241.0, 80.25]],
     "group_id": 1, "description": "left one", "shape_type": "polygon", "flags": {"occluded": true}, "mask": null},
    {"label": "sign", "points": [[60.0, 45.5], [20.25, 15.0]], "group_id": null, "description": "",
     "shape_type": "rectangle", "flags": {}, "mask": null},
    {"label": "head", "points": [[240.5, 20.125]], "group_id": 1, "description": "", "shape_type": "point",
     "flags": {}, "mask": null},
    {"label": "wheel", "points": [[10.5, 10.5], [14.0, 10.5]], "group_id": null, "description": "",
     "shape_type": "circle", "flags": {}, "mask": null},
    {"label": "crack", "points": [[1.0, 2.0], [3.5, 4.0]], "group_id": 2, "description": "", "shape_type": "line",
     "flags": {}, "mask": null},
    {"label": "road", "points": [[0.0, 50.0], [30.0, 52.5], [64.0, 49.0]], "group_id": null, "description": "",
     "shape_type": "linestrip", "flags": {}, "mask": null},
    {"label": "dots", "points": [[5.0, 5.0], [6.0, 6.0], [7.5, 7.0]], "group_id": null, "description": "",
     "shape_type": "points", "flags": {}, "mask": null},
    {"label": "sofa", "points": [[30.0, 30.0], [40.0, 40.0]], "group_id": 3, "description": "",
     "shape_type": "mask", "flags": {}, "mask": "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+kcQAAAABJRU5ErkJggg=="},
    {"label": "person", "points": [[100.0, 100.0], [120.0, 100.0], [110.0, 130.0], [100.0, 100.0]],
     "group_id": 1, "description": "", "shape_type": "polygon", "flags": {}, "mask": null}
  ],
  "imagePath": "../pictures/a.jpg",
  "imageData": "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0aHBwgJC4n",
  "imageHeight": 480,
  "imageWidth": 640,
  "reviewer": {"name": "Zoé", "at": [2024, 5, 17], "score": 0.1}
}
)";

// Colour members on each shape and at the root must come back in their places.
const std::string labelMe4 = R"({
  "version": "4.5.6",
  "flags": {},
  "shapes": [
    {"label": "car", "line_color": null, "fill_color": null, "points": [[10, 10], [50, 10], [50, 40], [10, 40]],
     "group_id": null, "shape_type": "polygon", "flags": {}},
    {"label": "plate", "line_color": [0, 255, 0, 128], "fill_color": null, "points": [[5, 9], [1, 9], [1, 2], [5, 2]],
     "group_id": null, "shape_type": "rectangle", "flags": {"truncated": false}}
  ],
  "lineColor": [0, 255, 0, 128],
  "fillColor": [255, 0, 0, 128],
  "imagePath": "a.jpg",
  "imageData": null,
  "imageHeight": 16,
  "imageWidth": 16
}
)";

// Shape keys such as score, attributes and direction, and the root member text, must all be
// carried through.
const std::string xAnyLabeling = R"({
  "version": "2.3.6",
  "flags": {},
  "shapes": [
    {"kie_linking": [], "label": "tooth", "score": 0.9312, "points": [[3.7142857142857144, 2.0], [9.0, 2.5], [6.25, 11.0]],
     "group_id": null, "description": null, "difficult": false, "shape_type": "polygon", "flags": {}, "attributes": {}},
    {"label": "tooth", "score": null, "points": [[1.0, 1.0], [5.0, 1.0], [5.0, 3.0], [1.0, 3.0]], "group_id": null,
     "description": "", "difficult": true, "shape_type": "rotation", "flags": {}, "attributes": {"side": "left"},
     "direction": 0.7853981633974483}
  ],
  "imagePath": "a.jpg",
  "imageData": null,
  "imageHeight": 16,
  "imageWidth": 16,
  "text": ""
}
)";

struct RoundTripCase {
    std::string name;
    std::string file;
};

class LabelMeRoundTrip : public TextFolderFixture, public testing::WithParamInterface<RoundTripCase> {
protected:
    LabelMeRoundTrip() : TextFolderFixture({{"a.jpg"}}) {}

    void importFile(const std::string& text)
    {
        writeTextFile(out / "a.json", text);
        ui.folderAnswers.push_back(out);
        // An ASSERT in a void helper leaves only the helper, so the test goes on after a failed
        // import.
        ASSERT_EQ(importLabelMe(ws, ui), Outcome::Done);
    }

    // The file written back, as compact JSON: the same members, numbers and order of shapes.
    std::string exported() const { return compactOf(labelMeDocument(ws, 0, "a.jpg", {16, 16})); }

    // Parsing, then compacting, gives the file read and the file written the same layout.
    static std::string compactOf(const std::string& text) { return compactJson(ParsedJson(text).root()); }
};

}  // namespace

TEST_P(LabelMeRoundTrip, GivesBackTheSameJsonValue)
{
    importFile(GetParam().file);
    // The {16, 16} passed to labelMeDocument does not show here: labelMe5 must come back with 480
    // by 640 and its imageData.
    EXPECT_EQ(exported(), compactOf(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Files, LabelMeRoundTrip,
                         testing::Values(RoundTripCase{"labelme_5", labelMe5}, RoundTripCase{"labelme_4", labelMe4},
                                         RoundTripCase{"x_anylabeling", xAnyLabeling}),
                         CaseName{});

// A correction pass: one class changed, one vertex moved; every other value stays as it was read.
TEST_F(LabelMeRoundTrip, AnEditChangesOnlyWhatWasEdited)
{
    importFile(labelMe5);
    // Rectangles, points and carried kinds are held elsewhere, so at(0) is the first "person"
    // polygon and at(1) the second, the file's last shape.
    tpolygon& person = ws.imagesContent[0].polygones.at(0);
    person.classe = "child";
    ws.imagesContent[0].polygones.at(1).points.at(0) = {101, 99};

    std::string expected = compactOf(labelMe5);
    const auto replace = [&expected](const std::string& from, const std::string& to) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    // find takes the first match, the first shape's label. Its fractions such as
    // 233.33333333333331 stay as read, since its points did not change.
    replace("\"label\":\"person\"", "\"label\":\"child\"");
    // The moved polygon is written from the work: its ring as the workspace holds it, whole values as integers.
    replace("[[100.0,100.0],[120.0,100.0],[110.0,130.0],[100.0,100.0]]", "[[101,99],[120,100],[110,130]]");
    // Nothing else of the moved polygon changes: its group_id 1, empty description and flags stay
    // as read.
    EXPECT_EQ(exported(), expected);
}

// Shapes made here go after those of the file, with what our own files give them.
TEST_F(LabelMeRoundTrip, ShapesMadeHereFollowThoseOfTheFile)
{
    importFile(labelMe4);
    // A rectangle made here has no members from a file, so it gets only label, points, a null
    // group_id, shape_type and flags, without labelMe4's line_color and fill_color.
    ws.rectangles[0].rectangles.push_back({{2.5, 3}, {7, 8}, "new"});
    const std::string text = exported();
    const std::string tail = "{\"label\":\"new\",\"points\":[[2.5,3],[7,8]],\"group_id\":null,\"shape_type\":\"rectangle\","
                             "\"flags\":{}}],\"lineColor\"";
    // The new shape follows the file's last shape, the "plate" rectangle, and the shapes array
    // still closes before the root's lineColor.
    EXPECT_NE(text.find("\"flags\":{\"truncated\":false}}," + tail), std::string::npos) << text;
}
