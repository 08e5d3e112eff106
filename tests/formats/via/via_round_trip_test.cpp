/*
 * Checks that a VIA file in either layout, imported into the workspace and exported again, gives
 * back the same JSON value, and that after edits only the edited values differ. Both sides pass
 * through compactOf, which parses the text and writes it out compactly, so the spacing of the
 * source text does not count. Each test imports first, since exported writes out whatever
 * importFile put into the fixture's workspace.
 */
#include "formats/json/compact_json.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/via/via_export.hpp"
#include "formats/via/via_import.hpp"
#include "format_fixture.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Files as VIA 1 and VIA 2 write them: regions keyed sparsely or in an array, attributes of the
// user's own (several, so that none is the class), file attributes, shapes we cannot edit,
// fractions, an entry of an image that is not in the folder, a project's settings.
const std::string via1 = R"({
  "a.jpg2310": {"fileref": "", "size": 2310, "filename": "a.jpg", "base64_img_data": "",
    "file_attributes": {"scene": "day", "camera": {"iso": 200}},
    "regions": {
      "2": {"shape_attributes": {"name": "polygon", "all_points_x": [1.5, 9, 9, 1.5], "all_points_y": [1, 1, 9.75, 1]},
            "region_attributes": {"name": "tooth", "quality": "good"}},
      "4": {"shape_attributes": {"name": "circle", "cx": 5.5, "cy": 5, "r": 2.25}, "region_attributes": {"name": "hole"}},
      "5": {"shape_attributes": {"name": "ellipse", "cx": 8, "cy": 8, "rx": 3, "ry": 1.5}, "region_attributes": {}},
      "7": {"shape_attributes": {"name": "rect", "x": 2.5, "y": 3, "width": 4, "height": 5.5},
            "region_attributes": {"classe": "box", "note": ""}},
      "9": {"shape_attributes": {"name": "point", "cx": 3, "cy": 4.25}, "region_attributes": {"classe": "tip", "polygone": "1"}}
    }},
  "gone.jpg17": {"fileref": "", "size": 17, "filename": "gone.jpg", "base64_img_data": "", "file_attributes": {},
    "regions": {"0": {"shape_attributes": {"name": "point", "cx": 1, "cy": 1}, "region_attributes": {}}}}
})";

const std::string via2 = R"({
  "_via_settings": {"ui": {"annotation_editor_height": 25}, "core": {"buffer_size": 18}, "project": {"name": "teeth"}},
  "_via_img_metadata": {
    "a.jpg2310": {"filename": "a.jpg", "size": 2310, "regions": [
      {"shape_attributes": {"name": "polygon", "all_points_x": [10.5, 20, 20], "all_points_y": [10, 10.25, 20]},
       "region_attributes": {"name": "handhole", "checked": {"yes": true}}},
      {"shape_attributes": {"name": "polyline", "all_points_x": [1, 2, 3.5], "all_points_y": [1, 2, 2]},
       "region_attributes": {"name": "crack"}},
      {"shape_attributes": {"name": "point", "cx": 3, "cy": 3}, "region_attributes": {"name": "tip"}}
    ], "file_attributes": {"caption": "upper jaw"}}
  },
  "_via_attributes": {"region": {"name": {"type": "text", "description": "", "default_value": ""}}, "file": {}},
  "_via_data_format_version": "2.0.10",
  "_via_image_id_list": ["a.jpg2310"]
})";

struct RoundTripCase {
    std::string name;
    // Points at one of the namespace-scope constants above, which live for the whole program, so
    // gtest can copy each case without copying the file text.
    const std::string* file;
};

class ViaRoundTrip : public FormatFixture {
protected:
    // Every test starts with a.jpg, the image both constants annotate; gone.jpg in via1 is not
    // added, so its entry names an image that is not in the folder.
    void SetUp() override { addImage("a.jpg"); }

    void importFile(const std::string& text)
    {
        givenFile(text);
        // Queued answers for class questions the fixture's ui may be asked during the import,
        // keyed "dp" and "dg", both 0.
        ui.classAnswers = {{"dp", 0}, {"dg", 0}};
        // An ASSERT in a void helper only returns from the helper, so after a failed import the
        // calling test carries on and fails its own checks.
        ASSERT_EQ(importVia(ws, ui), Outcome::Done);
    }

    std::string exported()
    {
        exportTarget();
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void; the output file is read back even when the export failed.
        EXPECT_EQ(exportVia(ws, ui), Outcome::Done);
        return compactOf(readTextFile(tmp / "out.json"));
    }

    static std::string compactOf(const std::string& text) { return compactJson(ParsedJson(text).root()); }
};

class ViaFileRoundTrip : public ViaRoundTrip, public testing::WithParamInterface<RoundTripCase> {};

}  // namespace

TEST_P(ViaFileRoundTrip, GivesBackTheSameJsonValue)
{
    importFile(*GetParam().file);
    // The expected side is the input compacted the same way, so every value must come back,
    // including settings, fractions and the entry of gone.jpg.
    EXPECT_EQ(exported(), compactOf(*GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Files, ViaFileRoundTrip,
                         testing::Values(RoundTripCase{"via_1", &via1}, RoundTripCase{"via_2_project", &via2}), CaseName{});

// A correction pass: a class changed, a vertex moved, a shape added; every other value as read.
TEST_F(ViaRoundTrip, AnEditChangesOnlyWhatWasEdited)
{
    importFile(via1);
    // These asserts make sure the indices used by the edits below exist.
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 1u);
    ASSERT_EQ(ws.rectangles[0].rectangles.size(), 1u);
    ws.imagesContent[0].polygones[0].classe = "molar";
    // Moving topleft from (2.5, 3) to (2, 3) keeps the far corner where it was, so the exported
    // width grows from 4 to 4.5: 2.5 + 4 = 2 + 4.5 = 6.5.
    ws.rectangles[0].rectangles[0].topleft = {2, 3};
    // The expected text shows this point exported under key "0" after region "9", with its class
    // under "classe" and its third field as "polygone" "0".
    ws.pointsImages[0].points.push_back({{1, 2}, "new", 0});

    // Built from compacted via1, so each search string below must use the compact spelling,
    // without spaces.
    std::string expected = compactOf(via1);
    const auto replace = [&expected](const std::string& from, const std::string& to) {
        const std::size_t at = expected.find(from);
        // A failed ASSERT leaves only the lambda; the streamed text names the string that was not
        // found, and the test goes on.
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    // No attribute named the class: it is added as ours is.
    replace("{\"name\":\"tooth\",\"quality\":\"good\"}", "{\"name\":\"tooth\",\"quality\":\"good\",\"classe\":\"molar\"}");
    replace("{\"name\":\"rect\",\"x\":2.5,\"y\":3,\"width\":4,\"height\":5.5}", "{\"name\":\"rect\",\"x\":2,\"y\":3,\"width\":4.5,\"height\":5.5}");
    replace("\"region_attributes\":{\"classe\":\"tip\",\"polygone\":\"1\"}}}",
            "\"region_attributes\":{\"classe\":\"tip\",\"polygone\":\"1\"}},\"0\":{\"shape_attributes\":{\"name\":\"point\","
            "\"cx\":1,\"cy\":2},\"region_attributes\":{\"classe\":\"new\",\"polygone\":\"0\"}}}");
    EXPECT_EQ(exported(), expected);
}
