/*
 * Runs exportCocoPolygons and exportCocoKeypoints on FormatFixture's workspace ws with the fake
 * ui, then compares the written file byte for byte. The tests also cover an unreadable image, a
 * workspace with nothing to export, the warnings for missing keypoints and a write that fails.
 */
#include "formats/coco/coco_export.hpp"

#include "format_fixture.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

struct CocoExport : FormatFixture {};

TEST_F(CocoExport, PolygonsDocumentByteForByte)
{
    addImage("a.jpg", 64, 48);
    addImage("b.jpg", 30, 20);
    // The categories come from the polygons' classes in first-seen order: "été/x" gets 1 and "cat"
    // gets 2. ws.classesPolygones, set below to "unused", does not appear in the file. The point
    // is not written by the polygon export.
    addPolygon(0, {{10, 20}, {30, 20}, {30, 40}}, "été/x");
    addPolygon(1, {{0, 0}, {401, 0}, {0, 1}}, "cat");
    addPolygon(1, {{1, 1}, {2, 1}, {2, 2}}, "été/x");
    addPoint(1, {1, 1}, "not written");
    ws.classesPolygones = {"unused"};
    const auto target = exportTarget();

    ASSERT_EQ(exportCocoPolygons(ws, ui), Outcome::Done);

    // The image sizes come from the added images. The escaped slash appears as \/, the 401-wide
    // triangle gets a 402 × 2 box, and the file ends in \r\n.
    EXPECT_EQ(readTextFile(target),
              "{\"categories\":[{\"id\":1,\"name\":\"\\u00E9t\\u00E9\\/x\",\"supercategory\":\"polygone\"},"
              "{\"id\":2,\"name\":\"cat\",\"supercategory\":\"polygone\"}],"
              "\"images\":[{\"id\":1,\"file_name\":\"a.jpg\",\"width\":64,\"height\":48},"
              "{\"id\":2,\"file_name\":\"b.jpg\",\"width\":30,\"height\":20}],"
              "\"annotations\":[{\"id\":1,\"image_id\":1,\"segmentation\":[[10.0,20.0,30.0,20.0,30.0,40.0,10.0,20.0]],"
              "\"category_id\":1,\"bbox\":[10.0,20.0,21.0,21.0],\"area\":200.0,\"iscrowd\":0},"
              "{\"id\":2,\"image_id\":2,\"segmentation\":[[0.0,0.0,401.0,0.0,0.0,1.0,0.0,0.0]],"
              "\"category_id\":2,\"bbox\":[0.0,0.0,402.0,2.0],\"area\":200.5,\"iscrowd\":0},"
              "{\"id\":3,\"image_id\":2,\"segmentation\":[[1.0,1.0,2.0,1.0,2.0,2.0,1.0,1.0]],"
              "\"category_id\":1,\"bbox\":[1.0,1.0,2.0,2.0],\"area\":0.5,\"iscrowd\":0}]}\r\n");
    // The save request proposes "coco.json", and success shows a single French message.
    EXPECT_EQ(ui.fileRequests.at(0).defaultName, "coco.json");
    EXPECT_EQ(ui.shown, std::vector<std::string>{"Enregistré !"});
}

TEST_F(CocoExport, AnUnreadableImageIsLeftOutWithItsAnnotationsAndTheIdsKeepTheirPlace)
{
    // The broken image comes first so the test can see that b.jpg keeps image id 2. Annotation ids
    // still count only the annotations written, starting at 1.
    addImage("broken.jpg");
    addImage("b.jpg", 30, 20);
    writeTextFile(ws.directory / "broken.jpg", "not a JPEG");
    addPolygon(0, {{1, 1}, {5, 1}, {5, 5}}, "cat");
    addPolygon(1, {{2, 2}, {6, 2}, {6, 6}}, "cat");
    ws.langue = 1;
    const auto target = exportTarget();

    ASSERT_EQ(exportCocoPolygons(ws, ui), Outcome::Done);

    const std::string text = readTextFile(target);
    EXPECT_NE(text.find("\"images\":[{\"id\":2,\"file_name\":\"b.jpg\",\"width\":30,\"height\":20}]"), std::string::npos);
    EXPECT_NE(text.find("\"annotations\":[{\"id\":1,\"image_id\":2,"), std::string::npos);
    EXPECT_EQ(text.find("\"image_id\":1"), std::string::npos);
    // Language 1 gives English. The corruption notice comes before "Saved!", goes out as one
    // warning and is not counted as an error.
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"Error ! the image broken.jpg is corrupted ! It will not be processed !",
                                                  "Saved!"}));
    EXPECT_EQ(ui.warningMessages.size(), 1u);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(CocoExport, NothingToExportAsksNoFile)
{
    addImage("a.jpg");
    // COCO files hold no rectangles: a set of boxes alone has nothing for them.
    ws.rectangles[0].rectangles.push_back({{1, 1}, {2, 2}, "r"});
    // Both exports report the French "nothing to export" error and return Cancelled before any
    // save request is made.
    EXPECT_EQ(exportCocoKeypoints(ws, ui), Outcome::Cancelled);
    EXPECT_EQ(exportCocoPolygons(ws, ui), Outcome::Cancelled);
    EXPECT_EQ(ui.errors, (std::vector<std::string>{"Il n'y a rien à exporter !", "Il n'y a rien à exporter !"}));
    EXPECT_TRUE(ui.fileRequests.empty());
}

TEST_F(CocoExport, KeypointsDocumentWithItsWarningsShownAfterSaving)
{
    addImage("a.jpg", 64, 48);
    // In the keypoint export the polygons' own classes are not written: every annotation gets
    // category 1, "points".
    addPolygon(0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "ignored");
    addPolygon(0, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}, "ignored");
    addPoint(0, {5, 7}, "A");
    addPoint(0, {6, 6}, "A");     // a second A for polygon 1: ignored without a warning
    addPoint(0, {1, 1}, "B", 2);  // names polygon 2 though polygon 1 is nearer
    const auto target = exportTarget();

    ASSERT_EQ(exportCocoKeypoints(ws, ui), Outcome::Done);

    // Keypoint names appear in first-seen order, A then B, with the skeleton [[0,1]]. Polygon 1
    // holds A at (5,7) and an empty B slot. Polygon 2 holds an empty A slot and the B that named
    // it, at (1,1).
    EXPECT_EQ(readTextFile(target),
              "{\"categories\":[{\"id\":1,\"name\":\"points\",\"supercategory\":\"points\",\"keypoints\":[\"A\",\"B\"],"
              "\"skeleton\":[[0,1]]}],"
              "\"images\":[{\"id\":1,\"file_name\":\"a.jpg\",\"width\":64,\"height\":48}],"
              "\"annotations\":[{\"id\":1,\"image_id\":1,\"segmentation\":[[0.0,0.0,10.0,0.0,10.0,10.0,0.0,10.0,0.0,0.0]],"
              "\"category_id\":1,\"bbox\":[0.0,0.0,11.0,11.0],\"area\":100.0,\"iscrowd\":0,"
              "\"num_keypoints\":1,\"keypoints\":[5,7,2,0,0,0]},"
              "{\"id\":2,\"image_id\":1,\"segmentation\":[[20.0,0.0,30.0,0.0,30.0,10.0,20.0,10.0,20.0,0.0]],"
              "\"category_id\":1,\"bbox\":[20.0,0.0,11.0,11.0],\"area\":100.0,\"iscrowd\":0,"
              "\"num_keypoints\":1,\"keypoints\":[0,0,0,1,1,2]}]}\r\n");
    // Both warnings, one for each polygon's missing class, arrive together as a single list, in
    // French by default.
    EXPECT_EQ(ui.warnings, (std::vector<std::vector<std::string>>{
                               {"Le polygone 1 de l'image 1 n'a pas de point de classe B !",
                                "Le polygone 2 de l'image 1 n'a pas de point de classe A !"}}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Enregistré !"});
}

// When every polygon has a point of every class, no warnings list is shown at all, not even an
// empty one.
TEST_F(CocoExport, NoWarningsNoWarningsList)
{
    addImage("a.jpg");
    addPolygon(0, {{0, 0}, {10, 0}, {10, 10}}, "p");
    addPoint(0, {2, 1}, "A");
    exportTarget();
    ASSERT_EQ(exportCocoKeypoints(ws, ui), Outcome::Done);
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(CocoExport, AFailedWriteIsReportedAndLeavesNoFile)
{
    addImage("a.jpg");
    addPolygon(0, {{0, 0}, {10, 0}, {10, 10}}, "p");
    // The answered path lies in a folder that does not exist, so the write fails. One error is
    // shown and no success message follows.
    ui.fileAnswers.push_back(tmp / "no such folder" / "coco.json");
    EXPECT_EQ(exportCocoPolygons(ws, ui), Outcome::Failed);
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
