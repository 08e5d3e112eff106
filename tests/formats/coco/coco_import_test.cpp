/*
 * Tests importCocoPolygons. The import parses a COCO file and appends its polygons to the open
 * images whose names match. It appends every category name to classesPolygones and reports what
 * was added, kept as read and left out in one message. The fixture opens a.jpg at 64 × 48 and
 * b.jpg at 32 × 16, and the tests cover skip reasons, bounds, name matching, duplicates, member
 * order and failures that must leave the workspace unchanged.
 */
#include "formats/coco/coco_import.hpp"

#include "formats/coco/coco_export.hpp"
#include "formats/json/json_reader.hpp"
#include "format_fixture.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Images 1 and 2 match the fixture's files, and image 3 is not in the folder. a.jpg claims a size
// of 1 × 1, yet the bounds tests use 64 × 48, so the bounds come from the open image and not from
// the file's sizes.
std::string cocoFile(const std::string& annotations,
                     const std::string& categories = "{\"id\":1,\"name\":\"cat\"},{\"id\":2,\"name\":\"dog\"}")
{
    return "{\"images\":[{\"id\":1,\"file_name\":\"a.jpg\",\"width\":1,\"height\":1},{\"id\":2,\"file_name\":\"b.jpg\"},"
           "{\"id\":3,\"file_name\":\"elsewhere.jpg\"}],"
           "\"categories\":[" + categories + "],\"annotations\":[" + annotations + "]}";
}

std::string annotation(const std::string& members)
{
    return "{" + members + "}";
}

struct CocoImport : FormatFixture {
    void SetUp() override
    {
        addImage("a.jpg", 64, 48);
        addImage("b.jpg", 32, 16);
    }

    Outcome import(const std::string& json)
    {
        givenFile(json);
        return importCocoPolygons(ws, ui);
    }

    // Returns the vertex lists of one image's polygons, in order.
    std::vector<std::vector<TPoint>> verticesOf(int image) const
    {
        std::vector<std::vector<TPoint>> all;
        for (const auto& p : ws.imagesContent[image].polygones)
            all.push_back(p.points);
        return all;
    }
};

TEST_F(CocoImport, AppendsPolygonsWithTheirCategoryAndAppendsEveryCategoryName)
{
    addPolygon(0, {{1, 1}, {2, 1}, {2, 2}}, "cat");
    ws.classesPolygones = {"cat"};
    ws.derniere_classe_points = "x";
    ws.polygoneSelected = 0;
    // The second annotation gives its ids as strings, lists its members in another order and
    // closes its ring. It still imports, and the repeated closing vertex is dropped.
    ASSERT_EQ(import(cocoFile(
        annotation("\"image_id\":1,\"segmentation\":[[10,20,30,20,30,40]],\"category_id\":2,\"iscrowd\":0") + "," +
        annotation("\"iscrowd\":0,\"category_id\":\"1\",\"image_id\":\"2\",\"segmentation\":[[1,1,5,1,5,5,1,1]]"))), Outcome::Done);
    EXPECT_EQ(verticesOf(0), (std::vector<std::vector<TPoint>>{{{1, 1}, {2, 1}, {2, 2}}, {{10, 20}, {30, 20}, {30, 40}}}));
    EXPECT_EQ(ws.imagesContent[0].polygones[1].classe, "dog");
    EXPECT_EQ(verticesOf(1), (std::vector<std::vector<TPoint>>{{{1, 1}, {5, 1}, {5, 5}}}));
    EXPECT_EQ(ws.imagesContent[1].polygones[0].classe, "cat");
    // Every category name is appended, even one already in the list. The last point class is
    // cleared and the polygon selection is reset to −1.
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"cat", "cat", "dog"}));
    EXPECT_EQ(ws.derniere_classe_points, "");
    EXPECT_EQ(ws.polygoneSelected, -1);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 2 polygone(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s)"});
    EXPECT_TRUE(ui.classRequests.empty());
}

struct SkipCase {
    std::string name;
    std::string members;
    std::string leftOut;  // the report's line
    bool keptAsRead = true;  // an annotation of an open image is written back as it was read
};

class CocoImportSkips : public CocoImport, public testing::WithParamInterface<SkipCase> {};

TEST_P(CocoImportSkips, AnnotationLeftOutCountedAndTheRestImported)
{
    ASSERT_EQ(import(cocoFile(annotation(GetParam().members) + "," +
                                annotation("\"image_id\":2,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[2,2,3,2,3,3]]"))), Outcome::Done);
    EXPECT_TRUE(ws.imagesContent[0].polygones.empty());
    EXPECT_EQ(ws.imagesContent[1].polygones.size(), 1u);
    // An annotation of an open image that is left out is still kept as read, and it counts as one
    // shape that cannot be modified.
    const std::string kept = GetParam().keptAsRead ? ", 1 forme(s) que nous ne pouvons pas modifier : annotation (1)" : "";
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 1 polygone(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s)" +
                                                    kept + "\rLaissé de côté :\r  1 " + GetParam().leftOut});
}

// Once an image id is unknown, the members after it are not read, so the bad segmentation raises
// no error. The bounds allow x up to W = 64 and y up to H = 48, so 65 and 49 fall outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, CocoImportSkips,
    testing::Values(SkipCase{"no iscrowd", "\"image_id\":1,\"category_id\":1,\"segmentation\":[[1,1,5,1,5,5]]",
                             "annotation(s) sans \"iscrowd\""},
                    SkipCase{"image not in the folder", "\"image_id\":3,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]",
                             "annotation(s) d'une image absente du dossier (\"elsewhere.jpg\")", false},
                    SkipCase{"unknown image id, later members unread", "\"image_id\":9,\"segmentation\":[[\"x\"]]",
                             "annotation(s) d'une image absente du dossier (\"id 9\")", false},
                    SkipCase{"no image id", "\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]",
                             "annotation(s) d'une image absente du dossier", false},
                    SkipCase{"no category_id", "\"image_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]",
                             "annotation(s) d'aucune catégorie connue"},
                    SkipCase{"category naming nothing", "\"image_id\":1,\"category_id\":7,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]",
                             "annotation(s) d'aucune catégorie connue"},
                    SkipCase{"no segmentation", "\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"bbox\":[1,1,4,4]",
                             "annotation(s) sans polygone"},
                    SkipCase{"empty segmentation", "\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[]",
                             "annotation(s) sans polygone"},
                    SkipCase{"fewer than four numbers", "\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,5]]",
                             "forme(s) de moins de 2 points"},
                    SkipCase{"x beyond W is outside", "\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[0,0,65,0,63,47]]",
                             "polygone(s) hors de l'image"},
                    SkipCase{"y beyond H is outside", "\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[0,0,63,49,63,47]]",
                             "polygone(s) hors de l'image"},
                    SkipCase{"negative is outside", "\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[0,-1,5,5,6,6]]",
                             "polygone(s) hors de l'image"}),
    CaseName{});

TEST_F(CocoImport, VerticesOnTheRightAndBottomEdgeAreInside)
{
    // COCO and LabelMe put the outline of an object touching the border at x = W, y = H.
    ASSERT_EQ(import(cocoFile(annotation("\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[0,0,64,0,64,48]]"))), Outcome::Done);
    EXPECT_EQ(verticesOf(0), (std::vector<std::vector<TPoint>>{{{0, 0}, {64, 0}, {64, 48}}}));
}

TEST_F(CocoImport, EveryRingOfASplitObjectIsAPolygonOfItsClass)
{
    // Each ring becomes its own polygon. [1,2] has too few numbers, and y = 90 lies beyond 48, so
    // each is counted under its own reason.
    ASSERT_EQ(import(cocoFile(annotation("\"image_id\":1,\"category_id\":2,\"iscrowd\":0,"
                                           "\"segmentation\":[[1,1,5,1,5,5],[10,10,20,10,20,20],[1,2],[30,30,40,30,40,90]]"))), Outcome::Done);
    EXPECT_EQ(verticesOf(0), (std::vector<std::vector<TPoint>>{{{1, 1}, {5, 1}, {5, 5}}, {{10, 10}, {20, 10}, {20, 20}}}));
    for (const auto& p : ws.imagesContent[0].polygones)
        EXPECT_EQ(p.classe, "dog");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 2 polygone(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s)\rLaissé de côté :\r"
                                                    "  1 forme(s) de moins de 2 points\r  1 polygone(s) hors de l'image"});
}

TEST_F(CocoImport, FileNamesWithAFolderMatchByTheirLastPartAndExactNamesWin)
{
    // The file's id 2, "JPEGImages\\b.jpg", matches this name exactly, so it goes to image 2. Id
    // 3, "C:\\data\\b.jpg", has no exact match and falls back to its last part, b.jpg. Id 1
    // matches a.jpg after the "/".
    addImage("JPEGImages\\b.jpg", 16, 16);  // a name holding a backslash is a name of its own here
    ws.langue = 1;
    ASSERT_EQ(import(
        "{\"images\":[{\"id\":1,\"file_name\":\"JPEGImages/a.jpg\"},{\"id\":2,\"file_name\":\"JPEGImages\\\\b.jpg\"},"
        "{\"id\":3,\"file_name\":\"C:\\\\data\\\\b.jpg\"},{\"id\":4,\"file_name\":\"x/c.jpg\"}],"
        "\"categories\":[{\"id\":1,\"name\":\"cat\"}],\"annotations\":[" +
        annotation("\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]") + "," +
        annotation("\"image_id\":2,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,6,1,6,6]]") + "," +
        annotation("\"image_id\":3,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,7,1,7,7]]") + "," +
        annotation("\"image_id\":4,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,8,1,8,8]]") + "," +
        annotation("\"image_id\":4,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,9,1,9,9]]") + "]}"), Outcome::Done);
    EXPECT_EQ(verticesOf(0), (std::vector<std::vector<TPoint>>{{{1, 1}, {5, 1}, {5, 5}}}));
    EXPECT_EQ(verticesOf(1), (std::vector<std::vector<TPoint>>{{{1, 1}, {7, 1}, {7, 7}}}));
    EXPECT_EQ(verticesOf(2), (std::vector<std::vector<TPoint>>{{{1, 1}, {6, 1}, {6, 6}}}));
    // Both annotations of "x/c.jpg" are counted together under a single reason that quotes the
    // unmatched name.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Imported!\rAdded: 3 polygon(s)\rKept as read, to be written back by the same format: the other fields of 1 file(s)\rLeft out:\r"
                                                    "  2 annotation(s) of an image not in the folder (\"x/c.jpg\")"});
}

TEST_F(CocoImport, DuplicatesAgainstTheImageAndTheFileItself)
{
    // A polygon with the same vertices counts as a duplicate whatever its class.
    addPolygon(0, {{1, 1}, {5, 1}, {5, 5}}, "other class");
    const std::string same = annotation("\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]");
    const std::string twice = annotation("\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[2,2,6,2,6,6,2,2]]");
    // The closed ring of "twice" equals its open form, and its second copy duplicates the first
    // one within the same file. Of the three annotations, 1 is added and 2 are left out as
    // duplicates, yet all of them are still kept as read.
    ASSERT_EQ(import(cocoFile(same + "," + twice + "," + twice)), Outcome::Done);
    EXPECT_EQ(verticesOf(0), (std::vector<std::vector<TPoint>>{{{1, 1}, {5, 1}, {5, 5}}, {{2, 2}, {6, 2}, {6, 6}}}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 1 polygone(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s), 2 forme(s) que nous ne pouvons pas "
                                                    "modifier : annotation (2)\rLaissé de côté :\r  2 forme(s) déjà présente(s)"});
}

TEST_F(CocoImport, ClassFoundAfterTheSegmentationAndDuplicateCategoryIds)
{
    // The first category_id, 2, decides the class. Of two categories with id 2 the first name,
    // dog, is used, but wolf is still appended. A category without an id adds no name.
    ASSERT_EQ(import(cocoFile(annotation("\"segmentation\":[[1,1,5,1,5,5]],\"image_id\":1,\"iscrowd\":0,\"category_id\":2,"
                                           "\"category_id\":1"),
                                "{\"id\":1,\"name\":\"cat\"},{\"id\":2,\"name\":\"dog\"},{\"id\":2,\"name\":\"wolf\"},"
                                "{\"name\":\"no id\"}")), Outcome::Done);
    EXPECT_EQ(ws.imagesContent[0].polygones.at(0).classe, "dog");
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"cat", "dog", "wolf"}));
}

TEST_F(CocoImport, ExportThenImportGivesBackThePolygonsAndAddsNothingTheSecondTime)
{
    addPolygon(0, {{1, 2}, {30, 2}, {30, 40}}, "cat");
    addPolygon(0, {{3, 3}, {9, 3}, {9, 9}, {3, 3}}, "été");
    addPolygon(1, {{0, 0}, {31, 0}, {31, 15}, {0, 15}}, "cat");
    const auto file = exportTarget();
    ASSERT_EQ(exportCocoPolygons(ws, ui), Outcome::Done);
    // The first element of annotationState is compared after each import to show that the polygons
    // come back unchanged.
    const auto saved = std::get<0>(annotationState(ws));

    for (auto& image : ws.imagesContent)
        image.polygones.clear();
    ws.classesPolygones.clear();
    ui.fileAnswers.push_back(file);
    ASSERT_EQ(importCocoPolygons(ws, ui), Outcome::Done);
    EXPECT_EQ(std::get<0>(annotationState(ws)), saved);
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"cat", "été"}));

    ui.fileAnswers.push_back(file);
    // The second import finds only duplicates and adds no polygon, yet it appends the category
    // names again.
    ASSERT_EQ(importCocoPolygons(ws, ui), Outcome::Done);
    EXPECT_EQ(std::get<0>(annotationState(ws)), saved);
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"cat", "été", "cat", "été"}));
}

struct FailureCase {
    std::string name;
    std::string json;
    std::string error;
};

class CocoImportFailure : public CocoImport, public testing::WithParamInterface<FailureCase> {};

TEST_P(CocoImportFailure, ChangesNothingAndSaysWhy)
{
    addPolygon(0, {{0, 0}, {5, 0}, {5, 5}}, "cat");
    ws.classesPolygones = {"cat", "unused"};
    ws.langue = 1;
    // Taken after the fixture's polygon and classes are set, so any change made by the failed
    // import would show.
    const auto before = annotationState(ws);

    EXPECT_EQ(import(GetParam().json), Outcome::Failed);

    EXPECT_EQ(annotationState(ws), before);
    // Exactly one error is expected, made of the English prefix and the reason. No message and no
    // repaint may follow.
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! the JSON file is not in the correct format!\r" + GetParam().error});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.repaints, 0);
}

const std::string good = annotation("\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]");

// The syntax error names its character position. A file with "version" and "shapes" gets a hint to
// use the LabelMe import.
INSTANTIATE_TEST_SUITE_P(
    Cases, CocoImportFailure,
    testing::Values(
        FailureCase{"not JSON", "{\"images\":[", "Invalid value. (at character 11)"},
        FailureCase{"root is an array", "[1]", "the file is not an object"},
        FailureCase{"categories not an array", "{\"categories\":{}}", "\"categories\" is not an array"},
        FailureCase{"annotation not an object", cocoFile(good + ",3"), "an annotation is not an object"},
        FailureCase{"unparsable coordinate", cocoFile(good + "," + annotation("\"image_id\":2,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,\"x\",5]]")),
                    "a \"segmentation\" coordinate: \"x\" is not a valid number"},
        FailureCase{"ring not an array", cocoFile(good + "," + annotation("\"image_id\":2,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[5]")),
                    "a \"segmentation\" ring is not an array"},
        FailureCase{"a LabelMe file", "{\"version\":\"5.0.1\",\"shapes\":[],\"images\":3}",
                    "\"images\" is not an array\rThis file looks like a LabelMe file: use \"Import from LabelMe format\"."}),
    CaseName{});

TEST_F(CocoImport, AnImageThatCannotBeReadForTheBoundsTestFailsTheWholeImport)
{
    writeTextFile(ws.directory / "b.jpg", "not a JPEG");
    // Duplicates need no bounds test, so they do not need the size either.
    addPolygon(1, {{1, 1}, {5, 1}, {5, 5}}, "cat");
    // The first import holds only a duplicate for b.jpg, so it succeeds without reading the broken
    // file. The second needs b.jpg's size for the bounds test, so it fails whole, names b.jpg and
    // changes nothing.
    ASSERT_EQ(import(cocoFile(good + "," + annotation("\"image_id\":2,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]"))), Outcome::Done);
    const auto before = annotationState(ws);
    EXPECT_EQ(import(cocoFile(good + "," + annotation("\"image_id\":2,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[2,2,5,2,5,5]]"))), Outcome::Failed);
    EXPECT_EQ(annotationState(ws), before);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(ui.errors[0].starts_with("Erreur ! Le fichier JSON n'est pas au bon format !\rb.jpg: ")) << ui.errors[0];
}

// The annotations are read while the file is parsed when its categories and images come first; in
// any other order of the members, or with members repeated, the import reads the same.
struct MemberOrderCase {
    std::string name;
    std::string json;
};

class CocoImportMemberOrder : public CocoImport, public testing::WithParamInterface<MemberOrderCase> {};

// Every case must give one polygon of cat on a.jpg, one polygon of dog on b.jpg, the two names
// once each and the same report.
TEST_P(CocoImportMemberOrder, GivesTheSamePolygonsClassesAndReport)
{
    ASSERT_EQ(import(GetParam().json), Outcome::Done) << (ui.errors.empty() ? "" : ui.errors[0]);
    EXPECT_EQ(verticesOf(0), (std::vector<std::vector<TPoint>>{{{1, 1}, {5, 1}, {5, 5}}}));
    EXPECT_EQ(verticesOf(1), (std::vector<std::vector<TPoint>>{{{2, 2}, {6, 2}, {6, 6}}}));
    ASSERT_EQ(ws.imagesContent[1].polygones.size(), 1u);
    EXPECT_EQ(ws.imagesContent[0].polygones[0].classe, "cat");
    EXPECT_EQ(ws.imagesContent[1].polygones[0].classe, "dog");
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 2 polygone(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s)"});
}

// No image sizes are given here, so the bounds come from the open images.
const std::string images = "\"images\":[{\"id\":1,\"file_name\":\"a.jpg\"},{\"id\":2,\"file_name\":\"b.jpg\"}]";
const std::string cat = "{\"id\":1,\"name\":\"cat\"}";
const std::string dog = "{\"id\":2,\"name\":\"dog\"}";
const std::string onA = annotation("\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]");
const std::string onB = annotation("\"image_id\":2,\"category_id\":2,\"iscrowd\":0,\"segmentation\":[[2,2,6,2,6,6]]");

// A categories member that comes after the annotations still gives them their class. Two
// annotations members are both read, even with another member between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, CocoImportMemberOrder,
    testing::Values(
        MemberOrderCase{"images, categories, annotations",
                        "{" + images + ",\"categories\":[" + cat + "," + dog + "],\"annotations\":[" + onA + "," + onB + "]}"},
        MemberOrderCase{"categories last",
                        "{" + images + ",\"annotations\":[" + onA + "," + onB + "],\"categories\":[" + cat + "," + dog + "]}"},
        MemberOrderCase{"images last",
                        "{\"categories\":[" + cat + "," + dog + "],\"annotations\":[" + onA + "," + onB + "]," + images + "}"},
        MemberOrderCase{"a second categories member after the annotations",
                        "{" + images + ",\"categories\":[" + cat + "],\"annotations\":[" + onA + "," + onB +
                            "],\"categories\":[" + dog + "]}"},
        MemberOrderCase{"annotations in two members",
                        "{" + images + ",\"categories\":[" + cat + "," + dog + "],\"annotations\":[" + onA +
                            "],\"other\":1,\"annotations\":[" + onB + "]}"}),
    CaseName{});

// Errors keep their order too: bad syntax anywhere before a refused annotation, and a first
// "annotations" that is no array before the annotations of a second.
TEST_F(CocoImport, ErrorsOfAStreamedFileAreThoseOfTheWholeDocument)
{
    ws.langue = 1;
    const std::string refused = annotation("\"image_id\":1,\"category_id\":1,\"iscrowd\":0,\"segmentation\":[5]");
    const std::string badSyntax = "{" + images + ",\"categories\":[" + cat + "],\"annotations\":[" + refused + "],\"x\":}";
    std::string syntaxError;
    try {
        // Parsing the whole document gives the error text that the streamed import must report
        // unchanged.
        const ParsedJson whole(badSyntax);
    } catch (const JsonFormatError& e) {
        syntaxError = e.what();
    }
    ASSERT_FALSE(syntaxError.empty());
    EXPECT_EQ(import(badSyntax), Outcome::Failed);
    // The first "annotations" is not an array, so the import fails even though the second one
    // could be read.
    EXPECT_EQ(import("{" + images + ",\"categories\":[" + cat + "],\"annotations\":7,\"annotations\":[" + refused + "]}"),
              Outcome::Failed);
    EXPECT_EQ(import("{" + images + ",\"annotations\":[" + refused + "],\"categories\":{}}"), Outcome::Failed);
    const std::string prefix = "Error ! the JSON file is not in the correct format!\r";
    EXPECT_EQ(ui.errors, (std::vector<std::string>{prefix + syntaxError, prefix + "\"annotations\" is not an array",
                                                   prefix + "\"categories\" is not an array"}));
    // None of the three failed imports added a polygon.
    EXPECT_TRUE(verticesOf(0).empty());
}

}  // namespace
