/*
 * Tests of the VIA JSON import through a fixture that opens a.jpg, b.jpg and A.jpg and, for each
 * import, answers the file dialog and then the two default-class questions, the point default
 * first and then the polygon default. The helpers region, imageEntry and polygonShape assemble VIA
 * text so each case can be written inline. The tests cover appending shapes and registering their
 * classes, recognising duplicates, an export and import round trip that adds nothing the second
 * time, handling of polygon rings, region details with the report text, files written by other VIA
 * versions, text encodings, and failures that must leave the workspace as it was.
 */
#include "formats/via/via_import.hpp"

#include "formats/via/via_export.hpp"
#include "format_fixture.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

std::string region(const std::string& shape, const std::string& attributes = "{}")
{
    // With the default "{}" the region has no class, so the answered default applies to it.
    return "{\"shape_attributes\":" + shape + ",\"region_attributes\":" + attributes + "}";
}

std::string imageEntry(const std::string& filename, const std::string& regions)
{
    return "{\"fileref\":\"\",\"filename\":\"" + filename + "\",\"regions\":{" + regions + "}}";
}

std::string polygonShape(const std::string& xs, const std::string& ys)
{
    return "{\"name\":\"polygon\",\"all_points_x\":[" + xs + "],\"all_points_y\":[" + ys + "]}";
}

struct ViaImport : FormatFixture {
    void SetUp() override
    {
        addImage("a.jpg");
        addImage("b.jpg");
        // "A.jpg" differs from "a.jpg" only in case and is image 2, which lets RegionDetails show
        // that names are matched exactly.
        addImage("A.jpg");
    }

    // Answers the file dialog and the two default-class questions.
    Outcome import(const std::string& json, const std::string& pointClass = "dp", const std::string& polygonClass = "dg")
    {
        // The two answers are pushed in the order the import asks, as the classRequests check in
        // the first test confirms.
        givenFile(json);
        ui.classAnswers.push_back({pointClass, 0});
        ui.classAnswers.push_back({polygonClass, 0});
        return importVia(ws, ui);
    }
};

TEST_F(ViaImport, AppendsShapesInFileOrderAndRegistersTheirClasses)
{
    addPolygon(0, {{0, 0}, {1, 0}, {1, 1}}, "old");
    ws.classesPolygones = {"old"};
    // The last-used classes and the selections are set, so the test can show which of them the
    // import resets and which it keeps.
    ws.derniere_classe_points = "x";
    ws.derniere_classe_polygone = "y";
    ws.polygoneSelected = 0;
    ws.classe_points_selected = "p";
    ws.classe_rectangles_selected = "kept";

    // b.jpg gets a point of class "eye" linked to polygon "2", a polygon "cat" whose last vertex
    // repeats its first, a rectangle "box" and a polygon without a class. a.jpg, under the key
    // "other", gets a point without a class.
    ASSERT_EQ(import("{\"key\":" +
                       imageEntry("b.jpg", "\"0\":" + region("{\"name\":\"point\",\"cx\":3,\"cy\":4}",
                                                             "{\"classe\":\"eye\",\"polygone\":\"2\"}") +
                                               ",\"1\":" + region(polygonShape("1,10,10,1", "1,1,10,1"), "{\"classe\":\"cat\"}") +
                                               ",\"2\":" + region("{\"name\":\"rect\",\"x\":10,\"y\":20,\"width\":20,\"height\":40}",
                                                                  "{\"classe\":\"box\"}") +
                                               ",\"3\":" + region(polygonShape("5,6,6", "5,5,6"))) +
                       ",\"other\":" + imageEntry("a.jpg", "\"9\":" + region("{\"name\":\"point\",\"cx\":1,\"cy\":2}")) + "}"), Outcome::Done);

    ASSERT_EQ(ws.imagesContent[1].polygones.size(), 2u);
    // The closing repeat (1,1) is dropped, leaving three vertices.
    EXPECT_EQ(ws.imagesContent[1].polygones[0].points, (std::vector<TPoint>{{1, 1}, {10, 1}, {10, 10}}));
    EXPECT_EQ(ws.imagesContent[1].polygones[0].classe, "cat");
    EXPECT_EQ(ws.imagesContent[1].polygones[1].points, (std::vector<TPoint>{{5, 5}, {6, 5}, {6, 6}}));
    EXPECT_EQ(ws.imagesContent[1].polygones[1].classe, "dg");
    ASSERT_EQ(ws.pointsImages[1].points.size(), 1u);
    EXPECT_EQ(ws.pointsImages[1].points[0].point, (TPoint{3, 4}));
    // The string "2" is read as the number 2.
    EXPECT_EQ(ws.pointsImages[1].points[0].polygone, 2);
    EXPECT_EQ(ws.pointsImages[0].points.at(0).classe, "dp");
    ASSERT_EQ(ws.rectangles[1].rectangles.size(), 1u);
    EXPECT_EQ(ws.rectangles[1].rectangles[0].topleft, (TPoint{10, 20}));
    // x 10, y 20, width 20 and height 40 give bottomright (10+20-1, 20+40-1) = (29,59), the
    // inverse of the export.
    EXPECT_EQ(ws.rectangles[1].rectangles[0].bottomright, (TPoint{29, 59}));
    // a.jpg received only a point, so it still holds just its earlier polygon.
    EXPECT_EQ(ws.imagesContent[0].polygones.size(), 1u);

    // The dialog registers the default classes before the file's own are appended.
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"old", "dg", "cat"}));
    EXPECT_EQ(ws.classesPoints, (std::vector<std::string>{"dp", "eye"}));
    EXPECT_EQ(ws.classesrectangles, std::vector<std::string>{"box"});
    EXPECT_EQ(ws.derniere_classe_points, "");
    EXPECT_EQ(ws.derniere_classe_polygone, "");
    EXPECT_EQ(ws.polygoneSelected, -1);
    EXPECT_EQ(ws.classe_points_selected, "");
    EXPECT_EQ(ws.classe_rectangles_selected, "kept");
    // Two points are counted because each image received one. The report is in French, as langue
    // was not set.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 2 polygone(s), 2 point(s), 1 rectangle(s)"});
    EXPECT_EQ(ui.repaints, 1);

    ASSERT_EQ(ui.classRequests.size(), 2u);
    // There are two questions, for points and then for polygons, and none for rectangles;
    // RegionDetails shows that a rectangle without a class takes the polygon answer.
    EXPECT_TRUE(ui.classRequests[0].defaut && ui.classRequests[0].pointsDialog && !ui.classRequests[0].rect_dialog);
    EXPECT_EQ(ui.classRequests[0].classe_par_defaut, "");
    EXPECT_TRUE(ui.classRequests[1].defaut && !ui.classRequests[1].pointsDialog && !ui.classRequests[1].rect_dialog);
}

// A class read with a line break comes in as it is, and the report names it: a text export would
// refuse it rather than write a classes.txt that reads back as two classes.
TEST_F(ViaImport, ClassesHoldingALineBreakAreNamedInTheReport)
{
    ws.langue = 1;
    ASSERT_EQ(import("{\"key\":" + imageEntry("a.jpg", "\"0\":" + region(polygonShape("1,10,10", "1,1,10"),
                                                                          "{\"classe\":\"road\\r\\nsign\"}")) +
                     "}"),
              Outcome::Done);
    // The CRLF is kept in the class exactly as read, and the report quotes it with the line break
    // escaped.
    EXPECT_EQ(ws.imagesContent[0].polygones.at(0).classe, "road\r\nsign");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Imported!\rAdded: 1 polygon(s)\rClass name(s) holding a line "
                                                    "break, which the text exports refuse: \"road\\r\\nsign\""});
}

TEST_F(ViaImport, DuplicatesAreRecognisedAgainstTheImageAndTheFileItself)
{
    addPoint(0, {3, 4}, "eye");
    addPolygon(0, {{1, 1}, {10, 1}, {10, 10}}, "cat");
    ws.rectangles[0].rectangles.push_back({{10, 20}, {29, 59}, "box"});
    // Matching ignores the class. Region 0 repeats the point at (3,4), region 1 repeats the "cat"
    // outline and region 2 the rectangle, so these three are duplicates of shapes already on the
    // image. Region 3 starts the outline from another vertex and is added, and region 4 repeats
    // region 3. Region 5 is added and region 6 repeats it. That makes 1 polygon and 1 point added
    // and 5 left out.
    const std::string regions =
        "\"0\":" + region("{\"name\":\"point\",\"cx\":3,\"cy\":4}", "{\"classe\":\"other\"}") +
        ",\"1\":" + region(polygonShape("1,10,10", "1,1,10"), "{\"classe\":\"dog\"}") +
        ",\"2\":" + region("{\"name\":\"rect\",\"x\":10,\"y\":20,\"width\":20,\"height\":40}") +
        ",\"3\":" + region(polygonShape("10,10,1", "1,10,1")) + ",\"4\":" + region(polygonShape("10,10,1", "1,10,1")) +
        ",\"5\":" + region("{\"name\":\"point\",\"cx\":8,\"cy\":8}") + ",\"6\":" + region("{\"name\":\"point\",\"cx\":8,\"cy\":8}");

    ASSERT_EQ(import("{\"k\":" + imageEntry("a.jpg", regions) + "}"), Outcome::Done);

    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 1 polygone(s), 1 point(s)\rLaissé de côté :\r"
                                                    "  5 forme(s) déjà présente(s)"});
    EXPECT_EQ(ws.pointsImages[0].points.size(), 2u);
    EXPECT_EQ(ws.rectangles[0].rectangles.size(), 1u);
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 2u);  // same outline from another start is another polygon
    EXPECT_EQ(ws.imagesContent[0].polygones[1].points, (std::vector<TPoint>{{10, 1}, {10, 10}, {1, 1}}));
    // Classes of dropped duplicates are still registered.
    EXPECT_EQ(ws.classesPoints, (std::vector<std::string>{"eye", "dp", "other"}));
    // "dg" from the dialog is registered before "dog", the class of a dropped duplicate.
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"cat", "dg", "dog"}));
}

TEST_F(ViaImport, ExportThenImportGivesBackTheSameShapesAndAddsNothingTheSecondTime)
{
    // Edge shapes: a polygon whose last vertex repeats its first and a polygon of one vertex must
    // come back as they are stored.
    addPolygon(0, {{1, 2}, {30, 2}, {30, 40}, {1, 2}}, "repeats its first vertex");
    addPolygon(1, {{5, 5}}, "one vertex");
    addPoint(0, {7, 8}, "kp", 1);
    ws.rectangles[2].rectangles.push_back({{10, 20}, {29, 59}, "box"});
    // A model's proposals stay proposals, with their confidence.
    ws.rectangles[2].rectangles.push_back({{1, 1}, {9, 9}, "proposed", nullptr, 0.875});
    ws.imagesContent[1].polygones.push_back({{{0, 0}, {4, 0}, {4, 4}}, "proposed", nullptr, 0.25});
    // annotationState is compared part by part through std::get on indices 0 to 2.
    const auto saved = annotationState(ws);
    const auto file = exportTarget();
    ASSERT_EQ(exportVia(ws, ui), Outcome::Done);

    Workspace fresh = ws;
    // All shapes are cleared, but the images and the class lists stay, before the exported file is
    // imported.
    for (auto& image : ws.imagesContent)
        image.polygones.clear();
    for (auto& image : ws.pointsImages)
        image.points.clear();
    for (auto& image : ws.rectangles)
        image.rectangles.clear();
    ui.fileAnswers.push_back(file);
    ui.classAnswers = {{"dp", 0}, {"dg", 0}};
    ASSERT_EQ(importVia(ws, ui), Outcome::Done);
    EXPECT_EQ(std::get<0>(annotationState(ws)), std::get<0>(saved));
    EXPECT_EQ(std::get<1>(annotationState(ws)), std::get<1>(saved));
    EXPECT_EQ(std::get<2>(annotationState(ws)), std::get<2>(saved));
    // A rectangle that was not a proposal comes back with no confidence value.
    EXPECT_EQ(ws.rectangles[2].rectangles[0].proposal, std::nullopt);
    EXPECT_EQ(ws.rectangles[2].rectangles[1].proposal, 0.875);
    EXPECT_EQ(ws.imagesContent[1].polygones[1].proposal, 0.25);

    // Every region of the same file is now a duplicate, so a second import must change none of the
    // three parts.
    const auto once = annotationState(ws);
    ui.fileAnswers.push_back(file);
    ui.classAnswers = {{"dp", 0}, {"dg", 0}};
    ASSERT_EQ(importVia(ws, ui), Outcome::Done);
    EXPECT_EQ(std::get<0>(annotationState(ws)), std::get<0>(once));
    EXPECT_EQ(std::get<1>(annotationState(ws)), std::get<1>(once));
    EXPECT_EQ(std::get<2>(annotationState(ws)), std::get<2>(once));
}

struct RingCase {
    std::string name;
    std::string xs;
    std::string ys;
    std::vector<TPoint> vertices;  // empty: no polygon
};

class ViaPolygonRings : public ViaImport, public testing::WithParamInterface<RingCase> {};

TEST_P(ViaPolygonRings, KeepEveryVertexButAClosingRepeat)
{
    // One polygon region on a.jpg, built from the case's two arrays.
    ASSERT_EQ(import("{\"k\":" + imageEntry("a.jpg", "\"0\":" + region(polygonShape(GetParam().xs, GetParam().ys))) + "}"), Outcome::Done);
    if (GetParam().vertices.empty()) {
        EXPECT_TRUE(ws.imagesContent[0].polygones.empty());
    } else {
        ASSERT_EQ(ws.imagesContent[0].polygones.size(), 1u);
        EXPECT_EQ(ws.imagesContent[0].polygones[0].points, GetParam().vertices);
    }
}

// Worked cases: "1,9,9,1" with "2,2,8,2" ends on a repeat of (1,2), which is dropped. With
// "2,2,8,8" the last vertex (1,8) is new and is kept. An extra y value is ignored. "4,4" with
// "6,6" gives (4,6) twice; the second is a closing repeat, so one vertex is left. One element or
// none gives no polygon.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViaPolygonRings,
    testing::Values(RingCase{"closed by our export", "1,9,9,1", "2,2,8,2", {{1, 2}, {9, 2}, {9, 8}}},
                    RingCase{"open as other tools write it", "1,9,9,1", "2,2,8,8", {{1, 2}, {9, 2}, {9, 8}, {1, 8}}},
                    RingCase{"longer y array is fine", "1,9,9", "2,2,8,5", {{1, 2}, {9, 2}, {9, 8}}},
                    RingCase{"fractions as VIA 2 writes them", "1.5,9.25,9", "2,2.75,233.33333333333331",
                             {{1.5, 2}, {9.25, 2.75}, {9, 233.33333333333331}}},
                    RingCase{"two equal elements give one vertex", "4,4", "6,6", {{4, 6}}},
                    RingCase{"one element gives no polygon", "4", "6", {}},
                    RingCase{"no element gives no polygon", "", "", {}}),
    CaseName{});

TEST_F(ViaImport, RegionDetails)
{
    // Region 0 is a point with no coordinates and a non-numeric polygone. Region 1 gives cx as
    // 12.0 and cy as the string "13". Region 2 is an ellipse. Region 3 is a 1 by 1 rectangle
    // without a class.
    const std::string regions =
        "\"0\":" + region("{\"name\":\"point\"}", "{\"classe\":\"\",\"polygone\":\"abc\"}") +
        ",\"1\":" + region("{\"name\":\"point\",\"cx\":12.0,\"cy\":\"13\"}", "{\"polygone\":3}") +
        ",\"2\":" + region("{\"name\":\"ellipse\",\"cx\":1.5,\"cy\":1,\"rx\":3}", "{\"classe\":\"never\"}") +
        ",\"3\":" + region("{\"name\":\"rect\",\"x\":1,\"y\":1,\"width\":1,\"height\":1}");
    // The entry under "skip" names B.jpg, which is not in the folder; the report counts its one
    // annotation as left out.
    ASSERT_EQ(import("{\"k\":" + imageEntry("a.jpg", regions) + ",\"skip\":" +
                       imageEntry("B.jpg", "\"0\":" + region("{\"name\":\"point\"}")) + "}"), Outcome::Done);
    const auto& points = ws.pointsImages[0].points;
    ASSERT_EQ(points.size(), 2u);
    // Missing cx and cy give (-1,-1), the polygone "abc" gives 0, and the class "" takes the point
    // default "dp".
    EXPECT_EQ(points[0].point, (TPoint{-1, -1}));
    EXPECT_EQ(points[0].polygone, 0);
    EXPECT_EQ(points[0].classe, "dp");
    EXPECT_EQ(points[1].point, (TPoint{12, 13}));
    EXPECT_EQ(points[1].polygone, 3);
    ASSERT_EQ(ws.rectangles[0].rectangles.size(), 1u);
    // x 1 with width 1 gives a bottom-right x of 1+1-1 = 1.
    EXPECT_EQ(ws.rectangles[0].rectangles[0].bottomright, (TPoint{1, 1}));
    EXPECT_EQ(ws.rectangles[0].rectangles[0].classe, "dg");
    // The rectangle took "dg", yet the rectangle class list stays empty.
    EXPECT_TRUE(ws.classesrectangles.empty());
    // The ellipse's class is not registered, because the shape is kept as read and not taken
    // apart.
    EXPECT_FALSE(dansStringList(ws.classesPoints, "never"));
    // Names are matched exactly: "B.jpg" is no image here, "A.jpg" and "a.jpg" are two.
    EXPECT_TRUE(ws.pointsImages[1].points.empty());
    EXPECT_TRUE(ws.pointsImages[2].points.empty());
    // A shape we have no record for is kept as read without reading its coordinates (cx 1.5).
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 2 point(s), 1 rectangle(s)\rGardé tel quel, pour être "
                                                    "réécrit par le même format : les autres champs de 1 fichier(s), 1 forme(s) "
                                                    "que nous ne pouvons pas modifier : ellipse (1)\rLaissé de côté :\r"
                                                    "  1 annotation(s) d'une image absente du dossier (\"B.jpg\")"});
}

struct OtherToolCase {
    std::string name;
    std::string json;
    std::vector<std::vector<TPoint>> polygons;  // of image a.jpg, in order
    std::vector<std::string> classes;           // of those polygons
    std::size_t points;                         // of image a.jpg
    std::string report;
};

class ViaFromOtherTools : public ViaImport, public testing::WithParamInterface<OtherToolCase> {};

// Each file is imported, checked against the case, then exported through our own format and
// imported again. The last import must give the same polygons and points (parts 0 and 1 of
// annotationState).
TEST_P(ViaFromOtherTools, ComeInAndGoOutAsOurOwnFile)
{
    // English, so the reports read in English.
    ws.langue = 1;
    ASSERT_EQ(import(GetParam().json), Outcome::Done);
    std::vector<std::vector<TPoint>> polygons;
    std::vector<std::string> classes;
    for (const tpolygon& p : ws.imagesContent[0].polygones) {
        polygons.push_back(p.points);
        classes.push_back(p.classe);
    }
    EXPECT_EQ(polygons, GetParam().polygons);
    EXPECT_EQ(classes, GetParam().classes);
    EXPECT_EQ(ws.pointsImages[0].points.size(), GetParam().points);
    EXPECT_EQ(ui.messages, std::vector<std::string>{GetParam().report});

    // Through our own file and back: the same shapes.
    const auto saved = annotationState(ws);
    const auto file = exportTarget();
    ASSERT_EQ(exportVia(ws, ui), Outcome::Done);
    for (auto& image : ws.imagesContent)
        image.polygones.clear();
    for (auto& image : ws.pointsImages)
        image.points.clear();
    ui.fileAnswers.push_back(file);
    ui.classAnswers = {{"dp", 0}, {"dg", 0}};
    ASSERT_EQ(importVia(ws, ui), Outcome::Done);
    EXPECT_EQ(std::get<0>(annotationState(ws)), std::get<0>(saved));
    EXPECT_EQ(std::get<1>(annotationState(ws)), std::get<1>(saved));
}

// A VIA 2 style entry: regions form an array and the class is in the "name" attribute. By the
// expected classes, "handhole" is taken from name; the region with name "" and type "bolt" gets
// "bolt"; the region with name "nut" and type "bolt" gets the polygon default "dg". The circle and
// the polyline are kept as read, and the point counts as 1.
const std::string via2Entry =
    "{\"filename\":\"a.jpg\",\"size\":1234,\"regions\":[" +
    region(polygonShape("10.5,20,20", "10,10.25,20"), "{\"name\":\"handhole\"}") + "," +
    region(polygonShape("30,40,40", "30,30,40"), "{\"name\":\"\",\"type\":\"bolt\",\"checked\":{\"yes\":true}}") + "," +
    region(polygonShape("50,60,60", "50,50,60"), "{\"name\":\"nut\",\"type\":\"bolt\"}") + "," +
    region("{\"name\":\"circle\",\"cx\":5.5,\"cy\":5,\"r\":2.25}", "{\"name\":\"handhole\"}") + "," +
    region("{\"name\":\"polyline\",\"all_points_x\":[1,2],\"all_points_y\":[1,2]}", "{}") + "," +
    region("{\"name\":\"point\",\"cx\":3,\"cy\":3}", "{\"name\":\"tip\"}") + "],\"file_attributes\":{}}";

// The first case has sparse region keys "2" and "7", and an image c.jpg that is not in the folder.
// In the project case, gone.jpg has no regions and does not show in the report.
INSTANTIATE_TEST_SUITE_P(
    Files, ViaFromOtherTools,
    testing::Values(
        OtherToolCase{"VIA 1 with sparse region keys",
                      "{\"a.jpg123\":" + imageEntry("a.jpg", "\"2\":" + region(polygonShape("1,9,9", "1,1,9"), "{\"classe\":\"x\"}") +
                                                                ",\"7\":" + region(polygonShape("2,8,8", "2,2,8"))) +
                          ",\"c.jpg5\":" + imageEntry("c.jpg", "\"0\":" + region(polygonShape("2,8,8", "2,2,8"))) + "}",
                      {{{1, 1}, {9, 1}, {9, 9}}, {{2, 2}, {8, 2}, {8, 8}}},
                      {"x", "dg"},
                      0,
                      "Imported!\rAdded: 2 polygon(s)\rKept as read, to be written back by the same format: the other fields of 1 file(s)\rLeft out:\r  1 annotation(s) of an image not in the folder (\"c.jpg\")"},
        OtherToolCase{"VIA 2 export with regions as an array",
                      "{\"a.jpg1234\":" + via2Entry + "}",
                      {{{10.5, 10}, {20, 10.25}, {20, 20}}, {{30, 30}, {40, 30}, {40, 40}}, {{50, 50}, {60, 50}, {60, 60}}},
                      {"handhole", "bolt", "dg"},
                      1,
                      "Imported!\rAdded: 3 polygon(s), 1 point(s)\rKept as read, to be written back by the same format: the other fields of 1 file(s), "
                      "2 shape(s) we cannot edit: circle (1), polyline (1)"},
        OtherToolCase{"VIA 2 project file",
                      "{\"_via_settings\":{\"ui\":{}},\"_via_img_metadata\":{\"a.jpg1234\":" + via2Entry +
                          ",\"gone.jpg9\":{\"filename\":\"gone.jpg\",\"regions\":[]}},"
                          "\"_via_attributes\":{\"region\":{\"name\":{\"type\":\"text\"}}},\"_via_image_id_list\":[\"a.jpg1234\"]}",
                      {{{10.5, 10}, {20, 10.25}, {20, 20}}, {{30, 30}, {40, 30}, {40, 40}}, {{50, 50}, {60, 50}, {60, 60}}},
                      {"handhole", "bolt", "dg"},
                      1,
                      "Imported!\rAdded: 3 polygon(s), 1 point(s)\rKept as read, to be written back by the same format: the other fields of 1 file(s), "
                      "2 shape(s) we cannot edit: circle (1), polyline (1)"}),
    CaseName{});

TEST_F(ViaImport, ReadsWindows1252AndUtf16Files)
{
    // The lone byte E9 is not valid UTF-8, and the expected class shows it is read as Windows-1252
    // é.
    const std::string json = "{\"k\":" + imageEntry("a.jpg", "\"0\":" + region("{\"name\":\"point\",\"cx\":1,\"cy\":1}",
                                                                                 "{\"classe\":\"caf\xE9\"}")) + "}";
    ASSERT_EQ(import(json), Outcome::Done);
    EXPECT_EQ(ws.pointsImages[0].points.at(0).classe, "café");

    // FF FE marks little-endian UTF-16. Each byte of the text is followed by a zero byte, so E9
    // becomes the code unit U+00E9.
    std::string utf16 = "\xFF\xFE";
    const std::string second = "{\"k\":" + imageEntry("a.jpg", "\"0\":" + region("{\"name\":\"point\",\"cx\":2,\"cy\":2}",
                                                                                  "{\"classe\":\"\xE9t\xE9\"}")) + "}";
    for (char c : second) {
        utf16 += c;
        utf16 += '\0';
    }
    ASSERT_EQ(import(utf16), Outcome::Done);
    // The second import appends, so its point is at index 1.
    EXPECT_EQ(ws.pointsImages[0].points.at(1).classe, "été");
}

TEST_F(ViaImport, NoImageOpened)
{
    Workspace empty;
    empty.langue = 1;
    // With no image open, the import stops with an English error before any file dialog.
    EXPECT_EQ(importVia(empty, ui), Outcome::Cancelled);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! No image opened!"});
    EXPECT_TRUE(ui.fileRequests.empty());
}

TEST_F(ViaImport, CancelAsksNothingElse)
{
    ui.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(importVia(ws, ui), Outcome::Cancelled);
    // Cancelling the file dialog means neither class question is asked.
    EXPECT_TRUE(ui.classRequests.empty());
    EXPECT_TRUE(ui.shown.empty());
}

struct FailureCase {
    std::string name;
    std::string json;
    std::string error;  // the text after the format message
};

class ViaImportFailure : public ViaImport, public testing::WithParamInterface<FailureCase> {};

TEST_P(ViaImportFailure, ChangesNothingAndSaysWhy)
{
    addPolygon(0, {{0, 0}, {5, 0}, {5, 5}}, "cat");
    addPoint(0, {1, 1}, "eye");
    ws.classesPolygones = {"cat", "unused"};
    ws.classesPoints = {"eye"};
    ws.classesrectangles = {"box"};
    // The snapshot includes the unused class "unused", so a failure must leave even the class
    // lists untouched.
    const auto before = annotationState(ws);

    EXPECT_EQ(import(GetParam().json), Outcome::Failed);

    EXPECT_EQ(annotationState(ws), before);
    // Every format error is the French header, a \r, and the case's detail.
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erreur ! Le fichier JSON n'est pas au bon format !\r" + GetParam().error});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.repaints, 0);
}

// The valid entry comes before the faulty one in several cases, so a failure must also discard
// shapes already read.
const std::string goodImage = imageEntry("a.jpg", "\"0\":" + region(polygonShape("1,2,3", "1,2,1"), "{\"classe\":\"new\"}"));

INSTANTIATE_TEST_SUITE_P(
    Cases, ViaImportFailure,
    testing::Values(
        FailureCase{"not JSON", "{\"k\":", "Invalid value. (at character 5)"},
        FailureCase{"root is an array", "[]", "the file is not an object"},
        FailureCase{"image entry is not an object", "{\"k\":" + goodImage + ",\"x\":3}", "an image entry is not an object"},
        FailureCase{"regions as a number", "{\"k\":" + goodImage + ",\"m\":{\"filename\":\"b.jpg\",\"regions\":3}}",
                    "\"regions\" is neither an object nor an array"},
        FailureCase{"project metadata not an object", "{\"_via_img_metadata\":[]}", "\"_via_img_metadata\" is not an object"},
        FailureCase{"region is not an object", "{\"k\":{\"filename\":\"a.jpg\",\"regions\":{\"0\":1}}}", "a region is not an object"},
        FailureCase{"coordinate that is no number", "{\"k\":" + imageEntry("b.jpg", "\"0\":" + region("{\"name\":\"point\",\"cx\":\"1.5a\"}")) + "}",
                    "\"cx\": \"1.5a\" is not a valid number"},
        FailureCase{"string vertex", "{\"k\":" + imageEntry("b.jpg", "\"0\":" + region(polygonShape("1,\"2\"", "1,2"))) + "}",
                    "\"all_points_x\" holds \"2\", not a number"},
        FailureCase{"vertex that is no number", "{\"k\":" + imageEntry("b.jpg", "\"0\":" + region(polygonShape("1,2", "1,true"))) + "}",
                    "\"all_points_y\" holds \"true\", not a number"},
        FailureCase{"missing y array", "{\"k\":" + imageEntry("b.jpg", "\"0\":" + region("{\"name\":\"polygon\",\"all_points_x\":[1]}")) + "}",
                    "a \"polygon\" region lacks \"all_points_y\""},
        FailureCase{"shorter y array", "{\"k\":" + imageEntry("b.jpg", "\"0\":" + region(polygonShape("1,2,3", "1,2"))) + "}",
                    "\"all_points_y\" is shorter than \"all_points_x\""},
        FailureCase{"rectangle without height",
                    "{\"k\":" + imageEntry("b.jpg", "\"0\":" + region("{\"name\":\"rect\",\"x\":1,\"y\":1,\"width\":1}")) + "}",
                    "a \"rect\" region lacks \"height\""},
        FailureCase{"shape attributes not an object", "{\"k\":" + imageEntry("b.jpg", "\"0\":" + region("[]")) + "}",
                    "\"shape_attributes\" is not an object"},
        // Files of other formats we read: the message names the import to use.
        FailureCase{"a COCO file",
                    "{\"images\":[{\"id\":1,\"file_name\":\"a.jpg\"}],\"annotations\":[],\"categories\":[]}",
                    "an image entry is not an object\rCe fichier semble être un fichier COCO : utilisez « Importer au "
                    "format COCO polygones » ou « Importer au format COCO keypoints »."},
        FailureCase{"a LabelMe file", "{\"version\":\"5.0.1\",\"flags\":{},\"shapes\":[],\"imagePath\":\"a.jpg\"}",
                    "an image entry is not an object\rCe fichier semble être un fichier LabelMe : utilisez « Importer "
                    "au format LabelMe »."}),
    CaseName{});

TEST_F(ViaImport, AnUnreadableFileChangesNothing)
{
    // The file does not exist. The class answers are queued anyway, and the point class list must
    // stay as it was.
    ui.fileAnswers.push_back(tmp / "missing.json");
    ui.classAnswers = {{"dp", 0}, {"dg", 0}};
    ws.classesPoints = {"eye"};
    EXPECT_EQ(importVia(ws, ui), Outcome::Failed);
    EXPECT_EQ(ws.classesPoints, std::vector<std::string>{"eye"});
    ASSERT_EQ(ui.errors.size(), 1u);
    // Not a fault of the file's format: it is not there.
    EXPECT_EQ(ui.errors[0], "Erreur ! le fichier ne peut pas être lu : \"" + (tmp / "missing.json").string() +
                                "\"\rno such file");
}

}  // namespace
