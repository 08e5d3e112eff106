/*
 * Tests importLabelMe, which reads each .json file of a folder the ui gives and adds its shapes to
 * the image whose name has the same stem: a.json goes to a.jpg and b.json to b.jpeg, although
 * every file's imagePath names x.jpg. The fixture's importFrom queues the folder answer and runs
 * the import; shapes() wraps a list of shapes in an otherwise fixed document. The tests cover
 * which shapes become polygons, rectangles or points and which are only carried, duplicate
 * skipping, files named after no image, foreign encodings, malformed files that leave the
 * workspace as it was, and cancelling. The summary message counts each outcome in the language of
 * ws.langue.
 */
#include "formats/labelme/labelme_import.hpp"

#include "support/case_name.hpp"
#include "text_folder_fixture.hpp"

#include <gtest/gtest.h>

#include <tuple>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

using Points = std::vector<TPoint>;

struct LabelMe : TextFolderFixture {
    LabelMe() : TextFolderFixture({{"a.jpg"}, {"b.jpeg"}, {"c.jpg"}}) {}

    Outcome importFrom(const fs::path& folder) { return TextFolderFixture::importFrom(importLabelMe, folder); }

    const std::vector<tpolygon>& polygonsOf(std::size_t image) const { return ws.imagesContent[image].polygones; }
};

// Every file made with it has a 16 by 16 size and imagePath x.jpg; only the shapes list varies.
std::string shapes(const std::string& list)
{
    return R"({"version": "5.2.1", "flags": {}, "shapes": [)" + list +
           R"(], "imagePath": "x.jpg", "imageData": null, "imageHeight": 16, "imageWidth": 16})";
}

}  // namespace

TEST_F(LabelMe, PolygonsKeepEveryVertexAndRectanglesAreRectangles)
{
    // Shapes without shape_type are read as polygons, and "sign" gives its corners bottom-right
    // first.
    writeTextFile(out / "a.json",
                  shapes(R"({"label": "car", "points": [[10, 10], [50, 10], [50, 40], [10, 40]], "group_id": null,
                             "shape_type": "polygon", "flags": {}},
                            {"label": "sign", "points": [[60.0, 45.0], [20.0, 15.0]], "shape_type": "rectangle"},
                            {"label": "box", "points": [[5, 9], [1, 9], [1, 2], [5, 2]], "shape_type": "rectangle"},
                            {"points": [[1, 1], [5, 1], [5, 5], [1, 1]], "label": "closed"},
                            {"label": "round", "points": [[12.5, 13.5], ["7.5", 2.5], [3.5, -0.5]]})"));
    // A null shape_type also reads as a polygon, and two points are enough for one.
    writeTextFile(out / "b.json", shapes(R"({"label": "car", "points": [[0, 0], [1, 1]], "shape_type": null})"));
    // Set so the test can see what the import resets: all three indexes go to -1, and the polygon
    // and point classes are emptied, but the rectangle class stays.
    ws.polygoneSelected = 2;
    ws.pointselected = 1;
    ws.rectangleselected = 0;
    ws.classe_polygones_selected = "x";
    ws.classe_points_selected = "y";
    ws.classe_rectangles_selected = "kept";

    importFrom(out);
    EXPECT_TRUE(ui.errors.empty());
    // Four polygons, three from a.json and one from b.json, and two rectangles; the other fields
    // of both files are kept.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 4 polygone(s), 2 rectangle(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 2 fichier(s)"});
    EXPECT_EQ(ui.repaints, 1);
    ASSERT_EQ(polygonsOf(0).size(), 3u);
    EXPECT_EQ(polygonsOf(0)[0].points, (Points{{10, 10}, {50, 10}, {50, 40}, {10, 40}}));
    EXPECT_EQ(polygonsOf(0)[0].classe, "car");
    // "closed" repeats its first vertex at the end; the import drops that closing vertex, leaving
    // three.
    EXPECT_EQ(polygonsOf(0)[1].points, (Points{{1, 1}, {5, 1}, {5, 5}}));
    // Coordinates keep their fractions, strings holding numbers included.
    EXPECT_EQ(polygonsOf(0)[2].points, (Points{{12.5, 13.5}, {7.5, 2.5}, {3.5, -0.5}}));
    // Two opposite corners in any order, or the four corners some tools write: the bounding box.
    const auto& boxes = ws.rectangles[0].rectangles;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ((std::tuple(boxes[0].topleft, boxes[0].bottomright, boxes[0].classe)),
              (std::tuple(TPoint{20, 15}, TPoint{60, 45}, std::string("sign"))));
    EXPECT_EQ((std::tuple(boxes[1].topleft, boxes[1].bottomright, boxes[1].classe)),
              (std::tuple(TPoint{1, 2}, TPoint{5, 9}, std::string("box"))));
    // The class lists hold each class once, in the order first read, so "car" from both files
    // appears once.
    EXPECT_EQ(ws.classesrectangles, (std::vector<std::string>{"sign", "box"}));
    ASSERT_EQ(polygonsOf(1).size(), 1u);
    EXPECT_EQ(polygonsOf(1)[0].points, (Points{{0, 0}, {1, 1}}));
    // c.jpg has no file, so it stays empty.
    EXPECT_TRUE(polygonsOf(2).empty());
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"car", "closed", "round"}));
    EXPECT_EQ(ws.polygoneSelected, -1);
    EXPECT_EQ(ws.pointselected, -1);
    EXPECT_EQ(ws.rectangleselected, -1);
    EXPECT_EQ(ws.classe_polygones_selected, "");
    EXPECT_EQ(ws.classe_points_selected, "");
    EXPECT_EQ(ws.classe_rectangles_selected, "kept");
}

TEST_F(LabelMe, DuplicatesAreSkippedWhateverTheirClass)
{
    ws.imagesContent[0].polygones = {{{{0, 0}, {4, 0}, {4, 4}}, "mine"}};
    ws.rectangles[0].rectangles = {{{1, 1}, {3, 3}, "mine"}};
    // "other" repeats the polygon already there and is skipped despite its class. "new" has the
    // same vertices in another order and is added, and "again" repeats "new" and is skipped. The
    // rectangle (3,3),(1,1) is the existing (1,1)-(3,3) once its corners are sorted.
    writeTextFile(out / "a.json", shapes(R"({"label": "other", "points": [[0, 0], [4, 0], [4, 4]]},
                                            {"label": "new", "points": [[0, 0], [4, 4], [4, 0]]},
                                            {"label": "again", "points": [[0, 0], [4, 4], [4, 0]]},
                                            {"label": "other", "points": [[3, 3], [1, 1]], "shape_type": "rectangle"},
                                            {"label": "new", "points": [[3, 3], [2, 1]], "shape_type": "rectangle"})"));
    importFrom(out);
    // The first run skips 3 shapes: "other", "again" and the first rectangle. The second run finds
    // all 5 already present and adds nothing.
    importFrom(out);
    ASSERT_EQ(polygonsOf(0).size(), 2u);
    EXPECT_EQ(polygonsOf(0)[0].classe, "mine");
    EXPECT_EQ(polygonsOf(0)[1].classe, "new");
    ASSERT_EQ(ws.rectangles[0].rectangles.size(), 2u);
    EXPECT_EQ(ws.rectangles[0].rectangles[1].classe, "new");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Importé !\rAjouté : 1 polygone(s), 1 rectangle(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s)\rLaissé de côté :\r"
                               "  3 forme(s) déjà présente(s)",
                               "Importé !\rRien d'ajouté.\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s)\rLaissé de côté :\r  5 forme(s) déjà présente(s)"}));
}

TEST_F(LabelMe, PointsComeInOtherShapesAreCarriedAndCounted)
{
    // Of the eight shapes, "kept" becomes a polygon and the two "p" become points. linestrip and
    // circle are carried. "one", "none" and "empty" have fewer than two points and are carried as
    // polygon shapes, which gives polygon (3) and 5 carried in all.
    writeTextFile(out / "a.json", shapes(R"({"label": "p", "points": [[1, 1]], "shape_type": "point"},
                                            {"label": "l", "points": [[1, 1], [2, 2], [3, 1]], "shape_type": "linestrip"},
                                            {"label": "c", "points": [[1, 1], [2, 2]], "shape_type": "circle"},
                                            {"label": "p", "points": [[5, 5]], "shape_type": "point"},
                                            {"label": "one", "points": [[1, 1]]},
                                            {"label": "none"},
                                            {"label": "empty", "points": []},
                                            {"label": "kept", "points": [[1, 1], [3, 3]]})"));
    importFrom(out);
    ASSERT_EQ(polygonsOf(0).size(), 1u);
    EXPECT_EQ(polygonsOf(0)[0].classe, "kept");
    // Imported points get a tie of 0.
    EXPECT_EQ(ws.pointsImages[0].points, (std::vector<tpoint_>{{{1, 1}, "p", 0}, {{5, 5}, "p", 0}}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "Importé !\rAjouté : 1 polygone(s), 2 point(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s), 5 forme(s) que nous ne "
                               "pouvons pas modifier : linestrip (1), circle (1), polygon (3)"});

    // The same file in English: only ws.langue changes the text. The shapes are cleared first so
    // they are added again rather than skipped as duplicates.
    ws.langue = 1;
    ws.imagesContent[0].polygones.clear();
    ws.pointsImages[0].points.clear();
    importFrom(out);
    EXPECT_EQ(ui.messages.back(), "Imported!\rAdded: 1 polygon(s), 2 point(s)\rKept as read, to be written back by the same format: the other fields of 1 file(s), 5 shape(s) we cannot edit: "
                                  "linestrip (1), circle (1), polygon (3)");
}

TEST_F(LabelMe, FilesNamedAfterNoImageAreCounted)
{
    writeTextFile(out / "a.json", shapes(R"({"label": "c", "points": [[1, 1], [2, 2]], "shape_type": "circle"})"));
    // photo_a.json and photo_b.json hold shapes, but no image is named photo_a or photo_b, so they
    // are counted and named. empty.json, other.json and broken.json are not listed, and
    // broken.json raises no error; notes.txt is not a .json file.
    writeTextFile(out / "photo_a.json", shapes(R"({"label": "car", "points": [[1, 1], [3, 3]]})"));
    writeTextFile(out / "photo_b.json", shapes(R"({"label": "car", "points": [[1, 1], [3, 3]]})"));
    writeTextFile(out / "empty.json", shapes(""));
    writeTextFile(out / "other.json", R"({"classes": ["car"]})");
    writeTextFile(out / "broken.json", "{");
    writeTextFile(out / "notes.txt", shapes(R"({"label": "car", "points": [[1, 1], [3, 3]]})"));
    ws.langue = 1;
    importFrom(out);
    // a.json's only shape is a circle, which is carried rather than added, so no shape of any kind
    // comes in.
    EXPECT_TRUE(polygonsOf(0).empty());
    // No shape came in: one ending that says so, never "Imported!" above "Nothing added.".
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! nothing was imported: everything read was left out.\rKept as read, to be written back by the same format: the other fields of 1 file(s), 1 shape(s) we cannot edit: "
                                                  "circle (1)\rLeft out:\r"
                                                  "  2 file(s) named after no image of the folder (\"photo_a.json\", \"photo_b.json\")"});
}

TEST_F(LabelMe, ReadsTheEncodingsOfOtherTools)
{
    // UTF-16 with its byte-order mark, and a Windows-1252 file without one.
    std::string utf16 = "\xFF\xFE";
    // Each character becomes its byte followed by a zero byte, little-endian as the FF FE mark
    // says; '#' becomes E9 then zero, which is é.
    for (char c : shapes(R"({"label": "v#lo", "points": [[1, 1], [2, 2]]})"))
        utf16 += c == '#' ? std::string("\xE9\0", 2) : std::string{c, '\0'};
    writeTextFile(out / "a.json", utf16);
    // Here é is the single byte E9, as Windows-1252 writes it.
    writeTextFile(out / "b.json", shapes("{\"label\": \"v\xE9lo\", \"points\": [[1, 1], [3, 3]]}"));
    importFrom(out);
    EXPECT_TRUE(ui.errors.empty()) << ui.errors.front();
    ASSERT_EQ(polygonsOf(0).size(), 1u);
    ASSERT_EQ(polygonsOf(1).size(), 1u);
    // Both files give the same UTF-8 "vélo".
    EXPECT_EQ(polygonsOf(0)[0].classe, "vélo");
    EXPECT_EQ(polygonsOf(1)[0].classe, "vélo");
}

namespace {

struct BadFileCase {
    std::string name;
    std::string text;
};

struct LabelMeBadFile : LabelMe, testing::WithParamInterface<BadFileCase> {};

}  // namespace

TEST_P(LabelMeBadFile, StopsTheImportAndChangesNothing)
{
    // a.json on its own is fine, yet its polygon must not be added: one bad file fails the whole
    // import.
    writeTextFile(out / "a.json", shapes(R"({"label": "fine", "points": [[1, 1], [2, 2]]})"));
    writeTextFile(out / "b.json", GetParam().text);
    // Image 1's polygon, the class list with its unused entry, and the selection must all be as
    // they were after the failure.
    ws.imagesContent[1].polygones = {{{{9, 9}}, "kept"}};
    ws.classesPolygones = {"kept", "unused"};
    ws.polygoneSelected = 0;

    EXPECT_EQ(importFrom(out), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    // rfind from position 0 matches only at the start, so this checks that the message begins with
    // the text and the file name.
    EXPECT_EQ(ui.errors[0].rfind("Erreur ! Le fichier JSON n'est pas au bon format !\rb.json: ", 0), 0u)
        << ui.errors[0];
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.repaints, 0);
    EXPECT_TRUE(polygonsOf(0).empty());
    EXPECT_EQ(polygonsOf(1).size(), 1u);
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"kept", "unused"}));
    EXPECT_EQ(ws.polygoneSelected, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LabelMeBadFile,
    testing::Values(BadFileCase{"not JSON", "{\"shapes\": ["}, BadFileCase{"root not an object", "[]"},
                    BadFileCase{"shapes not an array", R"({"shapes": {}})"},
                    BadFileCase{"a second shapes member not an array", R"({"shapes": [], "shapes": 3})"},
                    BadFileCase{"shape not an object", shapes("[]")},
                    BadFileCase{"points not an array", shapes(R"({"label": "x", "points": 1})")},
                    BadFileCase{"point of one coordinate", shapes(R"({"points": [[1, 1], [2]]})")},
                    BadFileCase{"coordinate not a number", shapes(R"({"points": [[1, 1], ["x", 2]]})")},
                    BadFileCase{"coordinate true", shapes(R"({"points": [[1, 1], [true, 2]]})")}),
    CaseName());

TEST_F(LabelMe, CancelStillRebuildsTheClassesAndSaysImported)
{
    // The last folder saved in dir_images.txt becomes the folder preset, without its line ending.
    writeTextFile(tmp / "dir_images.txt", "/last/folder\r\n");
    ws.imagesContent[0].polygones = {{{{1, 1}}, "b"}};
    ws.classesPolygones = {"a", "b"};
    // nullopt stands for the user cancelling the folder choice.
    ui.folderAnswers.push_back(std::nullopt);
    EXPECT_EQ(importLabelMe(ws, ui), Outcome::Cancelled);
    EXPECT_EQ(ui.folderPresets, std::vector<fs::path>{"/last/folder"});
    // Even when cancelled, the classes are rebuilt from the shapes, so "a", which no shape uses,
    // goes.
    EXPECT_EQ(ws.classesPolygones, std::vector<std::string>{"b"});
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rRien d'ajouté."});

    Workspace none;
    // A workspace without images is refused with an error, also reported as Cancelled.
    EXPECT_EQ(importLabelMe(none, ui), Outcome::Cancelled);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erreur ! Aucune image d'ouverte !"});
}
