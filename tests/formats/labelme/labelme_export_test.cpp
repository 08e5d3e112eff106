/*
 * Tests exportLabelMe, which writes one LabelMe JSON file per image of the workspace into a folder
 * the scripted ui gives. The fixture holds two images, a.jpg at 64 by 48 and b.jpg at 32 by 16,
 * and fillWorkspace puts polygons, points and a rectangle on them. exportTo queues the folder
 * answer before each call, because the export asks for a folder first. The tests check the exact
 * file, that importLabelMe reads it back to the same work, that clashing names or unreadable
 * pictures fail before anything is written, and that replacing files needs a yes and is counted.
 */
#include "formats/labelme/labelme_export.hpp"

#include "formats/labelme/labelme_import.hpp"
#include "io/file_io.hpp"
#include "support/image_fixtures.hpp"
#include "text_folder_fixture.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

struct LabelMeExport : TextFolderFixture {
    LabelMeExport() : TextFolderFixture({{"a.jpg", 64, 48}, {"b.jpg", 32, 16}}) {}

    void fillWorkspace()
    {
        addPolygon(0, {{1, 2}, {30, 2}, {30, 40}}, "cat");
        addPolygon(0, {{40, 5}, {60, 5}, {50, 20}}, "dog \"rex\"");
        // The last argument ties "ear" to the second polygon of image 0; on export both "ear" and
        // that polygon get group_id 2, as the expected file shows.
        addPoint(0, {41, 6}, "ear", 2);
        addPoint(0, {3, 3}, "eye");
        ws.rectangles[0].rectangles.push_back({{5, 6}, {20, 30}, "box"});
        addPolygon(1, {{0, 0}, {31, 0}, {31, 15}}, "é");
    }

    Outcome exportTo(const fs::path& folder)
    {
        ui.folderAnswers.push_back(folder);
        return exportLabelMe(ws, ui);
    }
};

}  // namespace

TEST_F(LabelMeExport, OneFileAnImageWithItsShapesAndAPathToItsPicture)
{
    fillWorkspace();
    // Shapes come out polygons first, then rectangles, then points, whatever order they were added
    // in. imagePath leads from the folder written to the picture, and the size is the fixture's 64
    // by 48.
    ASSERT_EQ(exportTo(out), Outcome::Done);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Enregistré !"});
    EXPECT_EQ(ui.folderPresets, std::vector<fs::path>{ws.directory});
    // The point tied to polygon 2 shares its group; the other point and the rectangle have none.
    EXPECT_EQ(readTextFile(out / "a.json"),
              R"({"version":"5.1.1","flags":{},"shapes":[)"
              R"({"label":"cat","points":[[1,2],[30,2],[30,40]],"group_id":null,"shape_type":"polygon","flags":{}},)"
              R"({"label":"dog \"rex\"","points":[[40,5],[60,5],[50,20]],"group_id":2,"shape_type":"polygon","flags":{}},)"
              R"({"label":"box","points":[[5,6],[20,30]],"group_id":null,"shape_type":"rectangle","flags":{}},)"
              R"({"label":"ear","points":[[41,6]],"group_id":2,"shape_type":"point","flags":{}},)"
              R"({"label":"eye","points":[[3,3]],"group_id":null,"shape_type":"point","flags":{}}],)"
              R"("imagePath":"..\/images\/a.jpg","imageData":null,"imageHeight":48,"imageWidth":64})"
              "\r\n");
    EXPECT_NE(readTextFile(out / "b.json").find(R"("label":"\u00E9")"), std::string::npos);

    // Beside the pictures, the path is the name alone, whatever the kind of picture.
    writePicture(ws.directory / "c.png", rampPicture(9, 7, 16, 1));
    // The new image gets an entry in each of images, imagesContent, pointsImages and rectangles,
    // so the four lists stay the same length.
    ws.images.push_back("c.png");
    ws.imagesContent.emplace_back();
    ws.pointsImages.emplace_back();
    ws.rectangles.emplace_back();
    ASSERT_EQ(exportTo(ws.directory), Outcome::Done);
    // The size written, 9 by 7, is read from the PNG file itself.
    EXPECT_NE(readTextFile(ws.directory / "c.json").find(R"("imagePath":"c.png","imageData":null,"imageHeight":7,)"
                                                         R"("imageWidth":9})"),
              std::string::npos);
}

TEST_F(LabelMeExport, ImportingTheFilesBackGivesTheSameWork)
{
    fillWorkspace();
    addPoint(1, {2, 2}, "eye", 7);  // tied to a polygon the image does not have: nearest on the way back
    ASSERT_EQ(exportTo(out), Outcome::Done);
    const Workspace exported = ws;
    // Only the shapes are cleared; images and classes stay, so the import fills the same images
    // again.
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        ws.imagesContent[i].polygones.clear();
        ws.pointsImages[i].points.clear();
        ws.rectangles[i].rectangles.clear();
    }
    ASSERT_EQ(importFrom(importLabelMe, out), Outcome::Done);
    EXPECT_EQ(ws.imagesContent, exported.imagesContent);
    EXPECT_EQ(ws.rectangles, exported.rectangles);
    std::vector<timagesPoints> expected = exported.pointsImages;
    // The one difference expected is the point tied to a polygon image 1 does not have: it comes
    // back with polygone 0.
    expected[1].points[0].polygone = 0;
    EXPECT_EQ(ws.pointsImages, expected);

    // Into an image that holds a polygon already, the tied point follows its polygon's new number.
    for (auto& points : ws.pointsImages)
        points.points.clear();
    // Image 0 now holds x and then cat: dog is removed and a new polygon is put first.
    ws.imagesContent[0].polygones.erase(ws.imagesContent[0].polygones.begin() + 1);
    ws.imagesContent[0].polygones.insert(ws.imagesContent[0].polygones.begin(), {{{9, 9}, {12, 9}, {12, 12}}, "x"});
    ASSERT_EQ(importFrom(importLabelMe, out), Outcome::Done);
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 3u);  // x, cat (there already), dog
    EXPECT_EQ(ws.imagesContent[0].polygones[2].classe, "dog \"rex\"");
    // "ear" was tied to dog as polygon 2 in the file; dog now comes third, so the tie becomes 3.
    EXPECT_EQ(ws.pointsImages[0].points[0], (tpoint_{{41, 6}, "ear", 3}));
}

TEST_F(LabelMeExport, RefusesWhatItCannotWriteWholeAndWritesNothing)
{
    fillWorkspace();
    // a.png would also give a.json, clashing with a.jpg; the whole export fails and the folder
    // stays empty.
    addImage("a.png");
    ui.folderAnswers.push_back(out);
    EXPECT_EQ(exportLabelMe(ws, ui), Outcome::Failed);
    EXPECT_EQ(ui.errors, std::vector<std::string>{
                             "Erreur ! les images \"a.jpg\" et \"a.png\" donneraient le même fichier \"a.json\" !"});
    EXPECT_TRUE(fs::is_empty(out));

    ui.errors.clear();
    // With the clash renamed away, the picture that cannot be read is what fails, still before any
    // file is written.
    ws.images.back() = "broken.jpg";
    writeTextFile(ws.directory / "broken.jpg", "not a picture");
    EXPECT_EQ(exportTo(out), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(ui.errors[0].starts_with("Erreur pendant l'exportation !\rbroken.jpg: ")) << ui.errors[0];
    EXPECT_TRUE(fs::is_empty(out));
}

// Files of the same names in the folder are named and replaced only once the user said yes; the
// batch, which answers yes, is told how many it replaced.
TEST_F(LabelMeExport, AsksBeforeReplacingFilesAndCountsThem)
{
    fillWorkspace();
    writeTextFile(out / "b.json", "kept");
    writeTextFile(out / "notes.txt", "not ours");
    // Declining cancels everything: the listed b.json and the unlisted a.json are both untouched.
    // notes.txt is not a name the export writes, so it is never listed.
    ui.confirmAnswers.push_back(false);
    EXPECT_EQ(exportTo(out), Outcome::Cancelled);
    EXPECT_EQ(ui.confirmations, std::vector<std::string>{"1 fichier(s) de ce dossier seront remplacés :\rb.json\rLes remplacer ?"});
    EXPECT_EQ(readTextFile(out / "b.json"), "kept");
    EXPECT_FALSE(fs::exists(out / "a.json"));

    ui.confirmAnswers.push_back(true);
    EXPECT_EQ(exportTo(out), Outcome::Done);
    EXPECT_NE(readTextFile(out / "b.json"), "kept");
    // The count, 1, is b.json alone, since a.json was new.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Enregistré !\r1 fichier(s) remplacé(s)."});

    // Into a folder holding none of its files: nothing asked, the usual message.
    ui.messages.clear();
    fs::create_directory(tmp / "fresh");
    writeTextFile(tmp / "fresh" / "notes.txt", "not ours");
    EXPECT_EQ(exportTo(tmp / "fresh"), Outcome::Done);
    // Still two confirmations, so the third export asked nothing.
    EXPECT_EQ(ui.confirmations.size(), 2u);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Enregistré !"});
}
