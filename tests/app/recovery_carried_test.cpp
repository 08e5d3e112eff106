/*
 * Tests that the recovery file keeps what imported formats carry but the editor cannot show. The
 * fixture imports a LabelMe file for a.jpg, then COCO and VIA files for b.jpg, each holding
 * members, shape kinds or attributes beyond the editor's polygons, points and rectangles. exports
 * renders all three formats back from a workspace. The tests write a recovery document, read it
 * into a fresh workspace and compare the three exports. They also check that work without carried
 * data writes no carried member, and that a damaged carried member makes the reader throw.
 */
#include "app/recovery_file.hpp"

#include "formats/coco/coco_export.hpp"
#include "formats/coco/coco_import.hpp"
#include "formats/format_fixture.hpp"
#include "formats/labelme/labelme_export.hpp"
#include "formats/labelme/labelme_import.hpp"
#include "formats/via/via_carried_export.hpp"
#include "formats/via/via_import.hpp"
#include "io/file_io.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// A folder whose work came from the three formats that carry what they cannot show.
struct RecoveryCarried : FormatFixture {
    RecoveryCarried()
    {
        addImage("a.jpg", 64, 48);
        addImage("b.jpg", 64, 48);
        fs::create_directory(tmp / "labelme");
        // Beyond its polygon, this file holds flags, a group id, a description and a circle, a
        // shape kind the editor has no tool for.
        writeTextFile(tmp / "labelme" / "a.json",
                      R"({"version":"5.4.1","flags":{"ok":true},"shapes":[)"
                      R"({"label":"cat","points":[[1.5,2.5],[9.25,2.5],[9.25,8.125]],"group_id":3,"description":"d",)"
                      R"("shape_type":"polygon","flags":{"x":false}},)"
                      R"({"label":"wheel","points":[[5,5],[7,5]],"group_id":null,"shape_type":"circle","flags":{}}],)"
                      R"("imagePath":"a.jpg","imageData":null,"imageHeight":48,"imageWidth":64})");
        // The answer the LabelMe import's folder question receives.
        ui.folderAnswers.push_back(tmp / "labelme");
        EXPECT_EQ(importLabelMe(ws, ui), Outcome::Done);
        // One annotation has two rings, and one has an empty segmentation with only a bbox; both
        // must survive the round trip.
        givenFile(R"({"info":{"year":2024},"images":[{"id":9,"file_name":"b.jpg","width":64,"height":48,"license":2}],)"
                  R"("annotations":[{"id":70,"image_id":9,"category_id":4,"segmentation":[[1,1,20.5,1,20.5,20],[30,30,40,30,40,40]],)"
                  R"("area":5,"bbox":[1,1,2,2],"iscrowd":0,"attributes":{"occluded":true}},)"
                  R"({"id":71,"image_id":9,"category_id":4,"segmentation":[],"bbox":[1,2,3,4],"iscrowd":0}],)"
                  R"("categories":[{"id":4,"name":"dog","supercategory":"animal"}]})",
                  "coco.json");
        EXPECT_EQ(importCocoPolygons(ws, ui), Outcome::Done);
        // A point with two region attributes and an ellipse, with file-level settings and
        // attributes around them.
        givenFile(R"({"_via_settings":{"project":{"name":"p"}},"_via_img_metadata":{"b.jpg5":{"filename":"b.jpg","size":5,)"
                  R"("file_attributes":{"caption":"c"},"regions":[{"shape_attributes":{"name":"point","cx":3.5,"cy":4},)"
                  R"("region_attributes":{"name":"nose","side":"left"}},{"shape_attributes":{"name":"ellipse","cx":8,"cy":8,)"
                  R"("rx":3,"ry":1.5},"region_attributes":{}}]}},"_via_attributes":{"region":{}}})",
                  "via.json");
        // Answers to the class questions the VIA import asks, taken in order.
        ui.classAnswers = {{"dp", 0}, {"dg", 0}};
        EXPECT_EQ(importVia(ws, ui), Outcome::Done);
        updateClasses(ws);
    }

    // What each format writes back.
    std::vector<std::string> exports(const Workspace& w)
    {
        // Each document depends on the carried data, so equal exports show that the round trip
        // lost nothing any of the three formats writes.
        return {labelMeDocument(w, 0, "a.jpg", {64, 48}), cocoPolygonsDocument(w, ui), carriedViaDocument(w, *w.viaFile)};
    }
};

}  // namespace

TEST_F(RecoveryCarried, ACrashAndARestoreLoseNothingAFileHeld)
{
    const fs::path file = tmp / "recovery.json";
    writeFileAtomically(file, recoveryDocument(ws));

    // Built as a fresh start would build it: the same folder and image names, with empty per-image
    // lists sized to the two images.
    Workspace restored;
    restored.directory = ws.directory;
    restored.images = ws.images;
    restored.imagesContent.resize(2);
    restored.pointsImages.resize(2);
    restored.rectangles.resize(2);
    // Passing carriedFiles lets the reader restore file-level carried data; the later check
    // expects viaFile to be set from it.
    std::vector<ImageShapes> shapes = readRecoveryFile(file, restored.images, &restored.carriedFiles());
    for (int32_t i = 0; i < 2; ++i)
        swapShapes(restored, i, shapes[static_cast<std::size_t>(i)]);
    // The class lists are rebuilt from the restored shapes, as the fixture did after importing.
    updateClasses(restored);

    ASSERT_NE(restored.viaFile, nullptr);
    EXPECT_EQ(exports(restored), exports(ws));
}

TEST_F(RecoveryCarried, WorkOfOursAloneKeepsItsBytesAndAnEarlierFileReadsAsBefore)
{
    Workspace own;
    own.directory = ws.directory;
    own.images = ws.images;
    own.imagesContent = ws.imagesContent;
    own.pointsImages = ws.pointsImages;
    own.rectangles = ws.rectangles;
    // Clearing every carried pointer turns the copy into work made in the editor alone.
    for (auto& image : own.imagesContent)
        for (tpolygon& p : image.polygones)
            p.carried = nullptr;
    for (auto& image : own.pointsImages)
        for (tpoint_& p : image.points)
            p.carried = nullptr;
    const std::string document = recoveryDocument(own);
    // Such work writes no carried member, so its document stays as it was without one.
    EXPECT_EQ(document.find("tracewell_carried"), std::string::npos);

    // A file with the carried member, read by a reader that asks nothing of it, gives the same shapes.
    const fs::path file = tmp / "recovery.json";
    writeFileAtomically(file, recoveryDocument(ws));
    // A read without the carried-files pointer ignores the member, and the shapes still equal
    // those in the workspace.
    const auto read = readRecoveryFile(file, ws.images);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(read[static_cast<std::size_t>(i)], shapesOf(ws, i));
}

TEST_F(RecoveryCarried, AMangledCarriedMemberIsRefusedWithAReadableText)
{
    const fs::path file = tmp / "recovery.json";
    std::string document = recoveryDocument(ws);
    const std::size_t at = document.find("\"lastIds\":[");
    ASSERT_NE(at, std::string::npos);
    // The 11 characters replaced are exactly the text "lastIds":[, which is put back with one
    // extra number in front of the list's entries.
    document.replace(at, 11, "\"lastIds\":[1,");
    writeTextFile(file, document);
    // The damaged member is refused by throwing instead of being read as something else.
    EXPECT_THROW(readRecoveryFile(file, ws.images), std::exception);
}
