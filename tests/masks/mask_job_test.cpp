/*
 * Tests writeMaskJob, which turns an open Workspace into a job folder. The job folder gets
 * params.txt with the two colours and two transparencies, images.txt with one image name per line,
 * one polygons/<image>.txt per listed image, an images copy of the whole open folder and an empty
 * masks folder, with every text line ending in CR LF. The MaskJob fixture builds a temporary
 * photos folder and an empty job folder, and points ws.directory and ws.direxe at them. Failures
 * are checked through the FakeUi error list and through what is left on disk. colorToRVB is tested
 * on its own as the colour format params.txt uses.
 */
#include "masks/mask_job.hpp"

#include "foundations/texts.hpp"
#include "model/workspace.hpp"
#include "support/fake_ui.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Wraps points in a tpolygon; the class text never shows in the expected polygon files, which hold
// coordinates only.
tpolygon polygon(std::vector<TPoint> points)
{
    return {std::move(points), "class ignored"};
}

// An open folder of three images (two with polygons) and an empty job folder.
class MaskJob : public testing::Test {
protected:
    void SetUp() override
    {
        // The "sub" folder and notes.txt are not in ws.images, so finding them in the job shows
        // that the whole folder is copied, not only the listed images.
        fs::create_directories(tmp / "photos" / "sub");
        // Each file gets its own content so a file in the job's images folder can be matched to
        // its source.
        writeTextFile(tmp / "photos" / "a.jpg", "A bytes");
        writeTextFile(tmp / "photos" / "photo.final.jpg", "P bytes");
        writeTextFile(tmp / "photos" / "empty.jpg", "E bytes");
        writeTextFile(tmp / "photos" / "notes.txt", "N");
        writeTextFile(tmp / "photos" / "sub" / "inner.jpg", "I");
        fs::create_directory(tmp / "job");
        ws.directory = tmp / "photos";
        ws.direxe = tmp / "job";
        // Not in alphabetical order: images.txt and the polygon files must follow this list as it
        // stands.
        ws.images = {"photo.final.jpg", "a.jpg", "empty.jpg"};
        // imagesContent is indexed alongside images and needs one entry per name; entry 2
        // (empty.jpg) keeps no polygons.
        ws.imagesContent.resize(3);
        ws.imagesContent[0].polygones = {polygon({{10, 20}, {30, 40}, {50, 60}})};
        // A negative coordinate and a one-point polygon are both written as they stand.
        ws.imagesContent[1].polygones = {polygon({{-1, 0}, {7, 8}}), polygon({{100, 200}})};
    }

    TempDir tmp;
    Workspace ws;
    FakeUi ui;
};

TEST(ColorToRVB, RedFirstDecimalNoSpaces)
{
    // Red, green, blue in that order, in decimal, joined by commas with no padding or spaces: {1,
    // 20, 128} gives "1,20,128".
    EXPECT_EQ(colorToRVB({255, 0, 0}), "255,0,0");
    EXPECT_EQ(colorToRVB({255, 255, 255}), "255,255,255");
    EXPECT_EQ(colorToRVB({1, 20, 128}), "1,20,128");
}

TEST_F(MaskJob, WritesParamsImageListAndPolygonFilesWithCrLf)
{
    MaskSettings settings;
    settings.maskColor = {255, 0, 0};
    settings.backgroundColor = {255, 255, 255};
    settings.maskTransparency = 30;
    settings.backgroundTransparency = 100;
    ASSERT_TRUE(writeMaskJob(ws, ui, settings));
    // A successful job shows nothing through the UI.
    EXPECT_TRUE(ui.shown.empty());

    // Order is mask colour, background colour, mask transparency, background transparency, one per
    // line.
    EXPECT_EQ(readTextFile(tmp / "job" / "params.txt"), "255,0,0\r\n255,255,255\r\n30\r\n100\r\n");
    EXPECT_EQ(readTextFile(tmp / "job" / "images.txt"), "photo.final.jpg\r\na.jpg\r\nempty.jpg\r\n");
    // Each vertex writes X|Y|, so three points give six bar-ended fields on one line, one line per
    // polygon.
    EXPECT_EQ(readTextFile(tmp / "job" / "polygons" / "photo.final.jpg.txt"), "10|20|30|40|50|60|\r\n");
    EXPECT_EQ(readTextFile(tmp / "job" / "polygons" / "a.jpg.txt"), "-1|0|7|8|\r\n100|200|\r\n");
    // An image without polygons still gets its file, left empty.
    EXPECT_EQ(readTextFile(tmp / "job" / "polygons" / "empty.jpg.txt"), "");
    // Exactly three files: one per listed image and none for notes.txt or sub/inner.jpg.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "job" / "polygons"), fs::directory_iterator()), 3);
    EXPECT_TRUE(fs::is_directory(tmp / "job" / "masks"));
    EXPECT_TRUE(fs::is_empty(tmp / "job" / "masks"));
}

TEST_F(MaskJob, DefaultSettingsAreBlackOpaque)
{
    ASSERT_TRUE(writeMaskJob(ws, ui, {}));
    // A value-initialised MaskSettings writes zero for every field.
    EXPECT_EQ(readTextFile(tmp / "job" / "params.txt"), "0,0,0\r\n0,0,0\r\n0\r\n0\r\n");
}

TEST_F(MaskJob, ImagesHoldTheWholeOpenFolderLinkedWhereTheFileSystemAllows)
{
    ASSERT_TRUE(writeMaskJob(ws, ui, {}));
    EXPECT_EQ(readTextFile(tmp / "job" / "images" / "a.jpg"), "A bytes");
    EXPECT_EQ(readTextFile(tmp / "job" / "images" / "notes.txt"), "N");
    // Subfolders are copied with their contents.
    EXPECT_EQ(readTextFile(tmp / "job" / "images" / "sub" / "inner.jpg"), "I");
    // Same file system here: a link, no bytes copied.
    struct stat original {};
    struct stat inJob {};
    ASSERT_EQ(stat((tmp / "photos" / "a.jpg").c_str(), &original), 0);
    ASSERT_EQ(stat((tmp / "job" / "images" / "a.jpg").c_str(), &inJob), 0);
    // An equal inode number means a hard link to the same file, which holds here because both
    // paths lie under one temporary folder.
    EXPECT_EQ(original.st_ino, inJob.st_ino);
}

TEST_F(MaskJob, ThePreviousJobIsReplaced)
{
    // A nested folder and a stale file in each job subfolder must all be gone after the next job.
    for (const char* folder : {"images", "polygons", "masks"}) {
        fs::create_directories(tmp / "job" / folder / "old");
        writeTextFile(tmp / "job" / folder / "stale.txt", "old");
    }
    ASSERT_TRUE(writeMaskJob(ws, ui, {}));
    for (const char* folder : {"images", "polygons", "masks"})
        EXPECT_FALSE(fs::exists(tmp / "job" / folder / "stale.txt")) << folder;
    EXPECT_TRUE(fs::is_empty(tmp / "job" / "masks"));
    EXPECT_EQ(readTextFile(tmp / "job" / "images" / "a.jpg"), "A bytes");
}

TEST_F(MaskJob, MissingImageFolderIsMessageBWithItsPath)
{
    ws.directory = tmp / "gone";
    // With langue set to 1 the error comes in English; the other tests keep the fixture's default
    // and get French text.
    ws.langue = 1;
    EXPECT_FALSE(writeMaskJob(ws, ui, {}));
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! impossible to copy the folder \"" +
                                                  (tmp / "gone").string() + "\" for processing !"});
    // The failure stops the job before the polygons folder is made.
    EXPECT_FALSE(fs::exists(tmp / "job" / "polygons"));
}

TEST_F(MaskJob, AFolderThatCannotBeCreatedIsMessageC)
{
    // A plain file where the masks folder goes makes its creation fail, and the error quotes that
    // full path.
    writeTextFile(tmp / "job" / "masks", "a file where the folder goes");
    EXPECT_FALSE(writeMaskJob(ws, ui, {}));
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erreur ! impossible de créer le répertoire \"" +
                                                  (tmp / "job" / "masks").string() + "\" pour traitement !"});
}

TEST_F(MaskJob, AnImageFolderInsideTheJobIsRefusedRatherThanCopiedIntoItself)
{
    // Job and image folder are the same, so copying photos into job/images would put the folder
    // inside itself; it is refused and photos stays untouched.
    ws.direxe = tmp / "photos";
    EXPECT_FALSE(writeMaskJob(ws, ui, {}));
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erreur ! impossible de copier le répertoire \"" +
                                                  (tmp / "photos").string() + "\" pour traitement !"});
    EXPECT_FALSE(fs::exists(tmp / "photos" / "images"));
    EXPECT_EQ(readTextFile(tmp / "photos" / "a.jpg"), "A bytes");
}

TEST_F(MaskJob, AnUnwritableJobFolderStopsWithTheSystemsReason)
{
    // The job folder does not exist: a single error is shown, and it names params.txt.
    ws.direxe = tmp / "no-such-job";
    EXPECT_FALSE(writeMaskJob(ws, ui, {}));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("params.txt"), std::string::npos) << ui.errors[0];
}

}  // namespace

// stencilor reads a name per line of "images.txt": a name holding a line break is refused before
// anything of the job is written, the previous job left whole.
TEST_F(MaskJob, AnImageNameHoldingALineBreakIsRefusedAndNothingIsWritten)
{
    // Each pass first writes a good job, so the images.txt read next is what the refused run must
    // leave unchanged.
    for (const std::string name : {"two\nlines.jpg", "carriage\rreturn.jpg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(writeMaskJob(ws, ui, {}));
        const std::string images = readTextFile(tmp / "job" / "images.txt");
        writeTextFile(tmp / "photos" / name, "L bytes");
        // A copy, so the fixture's ws stays valid for the next pass.
        Workspace odd = ws;
        odd.images.push_back(name);
        // A matching empty content entry keeps images and imagesContent the same length.
        odd.imagesContent.emplace_back();
        // Clears errors of earlier passes so only the refusal's message is compared.
        ui.errors.clear();

        EXPECT_FALSE(writeMaskJob(odd, ui, {}));
        // The name is shown with the break escaped as a backslash and a letter, "two\nlines.jpg"
        // becoming two, backslash, n, lines.jpg.
        const std::string shown = name.find('\n') != std::string::npos ? "two\\nlines.jpg" : "carriage\\rreturn.jpg";
        EXPECT_EQ(ui.errors, (std::vector<std::string>{tr(Text::MaskImageNameLineBreak, 0) + " \"" + shown + "\""}));
        EXPECT_EQ(readTextFile(tmp / "job" / "images.txt"), images);
        // The new file was not linked into the job's images folder either.
        EXPECT_FALSE(fs::exists(tmp / "job" / "images" / name));
    }
}
