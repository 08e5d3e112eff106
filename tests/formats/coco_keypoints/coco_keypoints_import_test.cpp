/*
 * Tests importCocoKeypoints. It replaces every polygon and point of the workspace with the file's
 * instances while keeping rectangles, their classes and the remembered point class. keypointsFile
 * builds a file with one category of keypoint names, a second category without an id, and images
 * a.jpg and b.jpg with ids 1 and 2. instance builds one annotation. The fixture seeds an old
 * polygon, an old point and a rectangle before each test. The tests cover the counts reported,
 * crowds and masks, instances without a polygon, an export followed by an import, and refused
 * files that change nothing.
 */
#include "formats/coco_keypoints/coco_keypoints_import.hpp"

#include "formats/coco/coco_export.hpp"
#include "format_fixture.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// The second category has no id, and its name "ignored" never reaches the point classes. The i-th
// keypoint triple takes the i-th entry of names.
std::string keypointsFile(const std::string& annotations, const std::string& names = "\"A\",\"B\"")
{
    return "{\"categories\":[{\"id\":1,\"name\":\"points\",\"keypoints\":[" + names + "]},{\"keypoints\":[\"ignored\"]}],"
           "\"images\":[{\"id\":1,\"file_name\":\"a.jpg\"},{\"id\":2,\"file_name\":\"b.jpg\"}],"
           "\"annotations\":[" + annotations + "]}";
}

// keypoints is the inside of the array, so a test can give uneven triples or text numbers; iscrowd
// defaults to 0.
std::string instance(const std::string& imageId, const std::string& segmentation, const std::string& keypoints,
                     const std::string& iscrowd = "0")
{
    return "{\"image_id\":" + imageId + ",\"segmentation\":" + segmentation + ",\"category_id\":1,\"iscrowd\":" + iscrowd +
           ",\"keypoints\":[" + keypoints + "]}";
}

struct KeypointsImport : FormatFixture {
    void SetUp() override
    {
        addImage("a.jpg");
        addImage("b.jpg");
        // An old polygon and an old point the import must replace, a rectangle it must keep, and a
        // remembered point class it must not touch.
        addPolygon(0, {{0, 0}, {9, 0}, {9, 9}}, "old");
        addPoint(1, {3, 3}, "old");
        ws.rectangles[0].rectangles.push_back({{1, 1}, {4, 4}, "kept"});
        ws.classesPolygones = {"old"};
        ws.classesPoints = {"old"};
        ws.classesrectangles = {"kept"};
        ws.derniere_classe_points = "remembered";
    }

    Outcome import(const std::string& json)
    {
        givenFile(json);
        return importCocoKeypoints(ws, ui);
    }
};

TEST_F(KeypointsImport, ReplacesPolygonsAndPointsAndKeepsRectangles)
{
    // Instance 1 has a visible point and an unannotated 0,0,0. Instance 2 has a hidden 11,21,1 and
    // a visible 12,22,2.0. Instance 3 gives numbers as text and a trailing 99 with no full triple,
    // which the report does not count. Image 2's ring repeats its first vertex, and that vertex is
    // dropped.
    ASSERT_EQ(import(keypointsFile(instance("1", "[[1,1,5,1,5,5]]", "10,20,2,0,0,0") + "," +
                                     instance("1", "[[1,1,5,1,5,5]]", "11,21,1,12,22,2.0") + "," +
                                     instance("2", "[[2,2,8,2,8,8,2,2]]", "\"13\",23.0,\"2\",0,0,0,99"))), Outcome::Done);

    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 2u);  // no duplicate test here
    EXPECT_EQ(ws.imagesContent[0].polygones[0].points, (std::vector<TPoint>{{1, 1}, {5, 1}, {5, 5}}));
    EXPECT_EQ(ws.imagesContent[0].polygones[0].classe, "points");
    EXPECT_EQ(ws.imagesContent[1].polygones.at(0).points, (std::vector<TPoint>{{2, 2}, {8, 2}, {8, 8}}));
    const auto& points = ws.pointsImages[0].points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].point, (TPoint{10, 20}));
    EXPECT_EQ(points[0].classe, "A");
    // polygone counts the instance's polygon from 1 within its image: the first instance owns
    // polygon 1 and the second owns polygon 2.
    EXPECT_EQ(points[0].polygone, 1);
    EXPECT_EQ(points[1].point, (TPoint{12, 22}));  // visibility 1 is not imported
    EXPECT_EQ(points[1].classe, "B");
    EXPECT_EQ(points[1].polygone, 2);
    ASSERT_EQ(ws.pointsImages[1].points.size(), 1u);
    EXPECT_EQ(ws.pointsImages[1].points[0].point, (TPoint{13, 23}));
    EXPECT_EQ(ws.pointsImages[1].points[0].polygone, 1);
    EXPECT_EQ(ws.rectangles[0].rectangles.size(), 1u);
    // Class lists are replaced: the category name for polygons and the keypoint names for points.
    EXPECT_EQ(ws.classesPolygones, std::vector<std::string>{"points"});
    EXPECT_EQ(ws.classesPoints, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ws.classesrectangles, std::vector<std::string>{"kept"});
    EXPECT_EQ(ws.derniere_classe_points, "remembered");
    // The two unannotated points are the 0,0,0 triples of instances 1 and 3.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 3 polygone(s), 3 point(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s)\rLaissé de côté :\r"
                                                    "  2 point(s) clé(s) non annoté(s) (visibilité 0)\r"
                                                    "  1 point(s) clé(s) caché(s) (visibilité 1)"});
}

// A crowd comes in as any instance; a mask gives its largest part, the keypoints' owner.
TEST_F(KeypointsImport, CrowdsAndMasksComeInAndEverythingPreviousIsReplaced)
{
    // On image 2: a 2 x 2 square at x 0..1, y 1..2, and a 3 x 3 one at x 3..5, y 3..5.
    const std::string mask = "{\"size\":[8,6],\"counts\":[1,2,6,2,16,3,5,3,5,3,2]}";
    // Instance 1 is a crowd. Instance 2's mask is 8 high and 6 wide, and its point 4,4 lies on the
    // larger part.
    ASSERT_EQ(import(keypointsFile(instance("1", "[[1,1,5,1,5,5]]", "10,20,2", "1") + "," + instance("2", mask, "4,4,2"))),
              Outcome::Done);
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 1u);
    EXPECT_EQ(ws.pointsImages[0].points, (std::vector<tpoint_>{{{10, 20}, "A", 1}}));
    ASSERT_EQ(ws.imagesContent[1].polygones.size(), 1u);
    // The 3 x 3 part is kept as the polygon, and the 2 x 2 part is reported as a part after the
    // first.
    EXPECT_EQ(ws.imagesContent[1].polygones[0].points, (std::vector<TPoint>{{3, 3}, {3, 5}, {5, 5}, {5, 3}}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 2 polygone(s), 2 point(s)\r"
                                                    "Converti : 1 masque(s) RLE en 1 polygone(s)\r"
                                                    "Dont 1 annotation(s) de foule\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s)\rLaissé de côté :\r"
                                                    "  1 partie(s) de polygone après la première"});
}

TEST_F(KeypointsImport, InstancesWithoutAPolygonAreLeftOutAndFurtherRingsCounted)
{
    // On image 1, one annotation has no segmentation and one has a ring of a single vertex, and
    // both are left out. On image 2, a polygon has no keypoints, then an instance has three rings,
    // of which only the first is kept.
    ASSERT_EQ(import(keypointsFile("{\"image_id\":1,\"iscrowd\":0,\"keypoints\":[1,1,2]}," +
                                     instance("1", "[[1,2]]", "1,1,2") + "," +
                                     std::string("{\"image_id\":2,\"iscrowd\":0,\"segmentation\":[[1,1,5,1,5,5]]},") +
                                     instance("2", "[[10,10,20,10,20,20],[30,30,40,30,40,40],[1,1,2,2,3,3]]", "15,12,2"))),
              Outcome::Done);
    EXPECT_TRUE(ws.imagesContent[0].polygones.empty());
    EXPECT_TRUE(ws.pointsImages[0].points.empty());
    ASSERT_EQ(ws.imagesContent[1].polygones.size(), 2u);
    // An instance keeps one polygon, so that its keypoints keep their owner: the first ring.
    EXPECT_EQ(ws.imagesContent[1].polygones[1].points, (std::vector<TPoint>{{10, 10}, {20, 10}, {20, 20}}));
    ASSERT_EQ(ws.pointsImages[1].points.size(), 1u);
    // The point's owner is image 2's second polygon, the first ring of the fourth instance.
    EXPECT_EQ(ws.pointsImages[1].points[0].polygone, 2);
    // The two annotations left out are reported as kept as read, as shapes the workspace cannot
    // edit.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 2 polygone(s), 1 point(s)\rGardé tel quel, pour être réécrit par le même format : les autres champs de 1 fichier(s), 2 forme(s) que nous ne "
                                                    "pouvons pas modifier : annotation (2)\rLaissé de côté :\r"
                                                    "  1 annotation(s) sans polygone\r  1 forme(s) de moins de 2 points\r"
                                                    "  2 partie(s) de polygone après la première"});
}

TEST_F(KeypointsImport, ExportThenImportGivesBackPolygonsAndTheirPoints)
{
    for (auto& image : ws.pointsImages)
        image.points.clear();
    // Two polygons go on image 1 and one on image 2. Of the points, only 21,1 names its polygon,
    // 2, explicitly.
    ws.imagesContent[0].polygones = {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "x"}, {{{20, 0}, {30, 0}, {30, 10}}, "y"}};
    ws.imagesContent[1].polygones = {{{{1, 1}, {6, 1}, {6, 6}}, "z"}};
    addPoint(0, {5, 5}, "A");
    addPoint(0, {25, 3}, "B");
    addPoint(0, {21, 1}, "A", 2);
    addPoint(1, {2, 2}, "B");
    const auto file = exportTarget();
    ASSERT_EQ(exportCocoKeypoints(ws, ui), Outcome::Done);

    // The import opens the file the export just wrote.
    ui.fileAnswers.push_back(file);
    ASSERT_EQ(importCocoKeypoints(ws, ui), Outcome::Done);
    const auto& points = ws.pointsImages[0].points;
    // Points come back grouped by instance and, within one instance, in keypoint name order A then
    // B, so 21,1 comes before 25,3.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ((std::tuple(points[0].point, points[0].classe, points[0].polygone)), (std::tuple(TPoint{5, 5}, std::string("A"), 1)));
    EXPECT_EQ((std::tuple(points[1].point, points[1].classe, points[1].polygone)), (std::tuple(TPoint{21, 1}, std::string("A"), 2)));
    EXPECT_EQ((std::tuple(points[2].point, points[2].classe, points[2].polygone)), (std::tuple(TPoint{25, 3}, std::string("B"), 2)));
    EXPECT_EQ(ws.pointsImages[1].points.size(), 1u);
    EXPECT_EQ(ws.imagesContent[0].polygones[1].points, (std::vector<TPoint>{{20, 0}, {30, 0}, {30, 10}}));

    // A second round trip writes the same file: points now name their polygon.
    const auto again = exportTarget("again.json");
    ASSERT_EQ(exportCocoKeypoints(ws, ui), Outcome::Done);
    // The file written from the imported workspace matches the first one text for text.
    EXPECT_EQ(readTextFile(again), readTextFile(file));
}

// name labels the case, and error is the detail expected after the common first line of the error.
struct FailureCase {
    std::string name;
    std::string json;
    std::string error;
};

class KeypointsImportFailure : public KeypointsImport, public testing::WithParamInterface<FailureCase> {};

TEST_P(KeypointsImportFailure, LeavesEveryPolygonAndPointAsTheyWere)
{
    // annotationState captures polygons and points so they can be compared after the refused
    // import.
    const auto before = annotationState(ws);
    EXPECT_EQ(import(GetParam().json), Outcome::Failed);
    EXPECT_EQ(annotationState(ws), before);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erreur ! Le fichier JSON n'est pas au bon format !\r" + GetParam().error});
    EXPECT_TRUE(ui.messages.empty());
}

// The visible-keypoint case has two names but a visible third triple, 1,1,2. The 0,0,0 triples
// before it need no name.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeypointsImportFailure,
    testing::Values(
        FailureCase{"not an object", "[]", "the file is not an object"},
        FailureCase{"empty categories", "{\"categories\":[]}", "\"categories\" is empty"},
        FailureCase{"keypoint names not an array", "{\"categories\":[{\"keypoints\":\"A\"}]}", "\"keypoints\" is not an array"},
        FailureCase{"coordinate that is no number", keypointsFile(instance("1", "[[1,1,5,1,5,5]]", "\"x12\",3,2")),
                    "a keypoint x: \"x12\" is not a valid number"},
        FailureCase{"visible keypoint without a name", keypointsFile(instance("1", "[[1,1,5,1,5,5]]", "0,0,0,0,0,0,1,1,2")),
                    "visible keypoint 3 has no name in the category's \"keypoints\""},
        FailureCase{"keypoints not an array", keypointsFile("{\"image_id\":1,\"keypoints\":{}}"), "\"keypoints\" is not an array"}),
    CaseName{});

}  // namespace
