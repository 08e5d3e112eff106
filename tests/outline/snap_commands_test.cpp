/*
 * Tests the two edge-snapping commands: snapSelectedPolygon snaps the one selected polygon to its
 * image's edges, and snapAllPolygons snaps every polygon of every readable image as one change.
 * The fixture writes a disc, a text file posing as a picture, and a square into a temporary
 * folder, and lays polygons roughly on their borders. Each test checks the returned outcome, the
 * shapes, the observer's before/after calls, and the text shown in the UI. When langue is left
 * unset, the messages come in French; tests that need English set langue to 1.
 */
#include "outline/snap_commands.hpp"

#include "editing/editing_fixture.hpp"
#include "known_edges.hpp"
#include "support/image_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracewell;

namespace {

class SnapTest : public EditingTest {
protected:
    // Images 0 to 2 are used: a readable disc, an unreadable file, and a readable square.
    SnapTest() : EditingTest(3)
    {
        ws.directory = folder.path();
        writePicture(folder / "img0.jpg", discPicture(120));  // a PNG under a JPEG name is read by its bytes
        writeTextFile(folder / "img1.jpg", "not a picture");
        writePicture(folder / "img2.jpg", squarePicture());
        // The test expects every snapped point within 2.5 of radius 120 around (200, 200), so this
        // eight-vertex polygon must gain points along the disc's arcs.
        polygons(0).push_back({regularPolygon(8, 120), "disc"});
        // The image under this polygon cannot be read, so snapping must leave its six vertices as
        // they were.
        polygons(1).push_back({regularPolygon(6, 50), "gone"});
        polygons(2).push_back({{{100, 100}, {299, 100}, {299, 299}, {100, 299}}, "square"});
        // Image 2 holds two polygons, so a full pass snaps three polygons in total across the two
        // readable images.
        polygons(2).push_back({regularPolygon(5, 60), "inside"});
    }

    TempDir folder;
    EdgePictureCache pictures;
};

}  // namespace

TEST_F(SnapTest, TheSelectedPolygonFollowsTheDiscAndKeepsItsVertices)
{
    ws.polygoneSelected = 0;
    EXPECT_EQ(snapSelectedPolygon(context, SelectPolygon, pictures, 1), Outcome::Done);
    const std::vector<TPoint>& snapped = polygons(0)[0].points;
    // Having more than 20 points shows that snapping added vertices between the octagon's eight.
    EXPECT_GT(snapped.size(), 20u);
    for (const TPoint& p : snapped)
        EXPECT_NEAR(std::hypot(p.X - 200, p.Y - 200), 120, 2.5);
    EXPECT_EQ(snapped.front(), regularPolygon(8, 120).front());
    EXPECT_EQ(polygons(0)[0].classe, "disc");
    // A single change on the current image is recorded, opened with "before current" and closed
    // with "after done".
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before current", "after done"}));
    EXPECT_GT(ui.repaints, 0);
}

TEST_F(SnapTest, WithoutASelectedPolygonInItsModeNothingChanges)
{
    const auto before = ws.imagesContent;
    ws.polygoneSelected = 0;
    // In SelectPoint mode a selected polygon index does not count as a selection.
    EXPECT_EQ(snapSelectedPolygon(context, SelectPoint, pictures, 1), Outcome::Cancelled);
    // Image 0 holds only one polygon, so index 5 selects nothing and gives the same error.
    ws.polygoneSelected = 5;
    EXPECT_EQ(snapSelectedPolygon(context, SelectPolygon, pictures, 1), Outcome::Cancelled);
    EXPECT_EQ(ui.errors, (std::vector<std::string>(2, "Erreur ! Aucun polygone de sélectionné !")));
    EXPECT_EQ(ws.imagesContent, before);
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(SnapTest, AnUnreadablePictureIsReportedAndChangesNothing)
{
    ws.indexImage = 1;
    ws.polygoneSelected = 0;
    ws.langue = 1;
    const auto before = ws.imagesContent;
    EXPECT_EQ(snapSelectedPolygon(context, SelectPolygon, pictures, 1), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    // An rfind at position 0 checks only the prefix, because the quoted path that follows depends
    // on the temporary folder.
    EXPECT_EQ(ui.errors[0].rfind("Error ! the image cannot be read: \"", 0), 0u) << ui.errors[0];
    EXPECT_EQ(ws.imagesContent, before);
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(SnapTest, EveryPolygonOfEveryReadableImageIsSnappedInOneChangeWithAReport)
{
    ws.langue = 1;
    // The counts: images and polygons cover only readable images, the unreadable one is counted
    // apart, and one change covers all images ("before all").
    const SnapReport report = snapAllPolygons(context, 1);
    EXPECT_EQ(report.images, 2u);
    EXPECT_EQ(report.polygons, 3u);
    EXPECT_EQ(report.unreadable, 1u);
    EXPECT_EQ(polygons(1)[0].points, regularPolygon(6, 50));  // its picture cannot be read
    for (const TPoint& p : polygons(0)[0].points)
        EXPECT_NEAR(std::hypot(p.X - 200, p.Y - 200), 120, 2.5);
    for (const TPoint& p : polygons(2)[0].points)
        EXPECT_LE(distanceToSquareBorder(p, 100, 299), 2.0);

    // The image number runs over all three images, and the last progress text is empty so the line
    // is cleared.
    EXPECT_EQ(ui.progressTexts.front(), "Snapping to edges, image 1/3 \"img0.jpg\": 1 polygon(s), 1 changed");
    EXPECT_EQ(ui.progressTexts.back(), "");
    // Outside the single-polygon command, an unreadable picture is reported as a warning and the
    // pass goes on to the other images.
    ASSERT_EQ(ui.warningMessages.size(), 1u);
    EXPECT_EQ(ui.warningMessages[0].rfind("Error ! the image cannot be read: \"", 0), 0u);
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string expected = "Snapped to edges: 3 polygon(s) on 2 image(s), " + std::to_string(report.changed) +
                                 " changed; vertices: " + std::to_string(report.verticesBefore) + " -> " +
                                 std::to_string(report.verticesAfter) + "\r1 unreadable image(s) left as they were";
    EXPECT_EQ(ui.messages[0], expected);
    // The unreadable image's hexagon is not counted: 8 + 4 + 5 = 17 vertices before snapping.
    EXPECT_EQ(report.verticesBefore, 8u + 4u + 5u);
    EXPECT_GT(report.verticesAfter, report.verticesBefore);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before all", "after done"}));
}

TEST_F(SnapTest, TheReportIsInFrenchToo)
{
    polygons(0).clear();
    polygons(1).clear();
    polygons(2).clear();
    // With no polygons anywhere, no image is counted, langue is unset so the summary is in French,
    // and the change is closed as cancelled.
    const SnapReport report = snapAllPolygons(context, 1);
    EXPECT_EQ(report.polygons, 0u);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Collé aux contours : 0 polygone(s) sur 0 image(s), 0 modifié(s) ; sommets : 0 -> 0"}));
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before all", "after cancelled"}));
}
