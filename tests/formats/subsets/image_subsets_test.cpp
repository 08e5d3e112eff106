/*
 * Tests three export commands that copy part of the open folder's images into an "images" folder
 * inside a folder the user picks: images with polygons, images without polygons and images without
 * points. The fixture opens three images and gives each one a single kind of shape, so each
 * command chooses a different subset. Each test queues its answer to the folder dialog before it
 * calls the command. The tests check a byte-for-byte copy, refusal of a second run into the same
 * folder, cancelling, running with no folder open, and a failed copy that leaves nothing behind.
 */
#include "formats/subsets/image_subsets.hpp"

#include "format_fixture.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// directory_iterator gives no defined order, so the names are sorted before they are compared with
// a case's list.
Names filesIn(const fs::path& folder)
{
    Names names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct SubsetCase {
    std::string name;
    Outcome (*command)(const Workspace&, Ui&);
    // The names expected in "images", written in sorted order to match filesIn.
    Names copied;
};

struct ImageSubsets : FormatFixture, testing::WithParamInterface<SubsetCase> {
    fs::path out = tmp / "out";

    void SetUp() override
    {
        // The extensions differ in case and spelling, so the expected lists show that .JPG and
        // .jpeg files are copied like .jpg.
        for (const char* name : {"one.jpg", "two.JPG", "three.jpeg"})
            addImage(name);
        fs::create_directory(out);
        // Only the second image has a polygon; the third has a point; the first only a rectangle.
        ws.imagesContent[1].polygones = {{{{1, 1}}, "a"}};
        ws.pointsImages[2].points = {{{1, 1}, "p", 0}};
        // The rectangle gives image 0 a shape without making it count as having polygons or
        // points, so it is copied by both "without" commands.
        ws.rectangles[0].rectangles = {{{0, 0}, {1, 1}, "r"}};
    }
};

}  // namespace

TEST_P(ImageSubsets, CopiesTheChosenImagesByteForByte)
{
    ui.folderAnswers.push_back(out);
    EXPECT_EQ(GetParam().command(ws, ui), Outcome::Done);
    EXPECT_TRUE(ui.errors.empty());
    // The success message is in French, as langue has not been set yet; the second run sets langue
    // to 1 and checks the English error.
    EXPECT_EQ(ui.messages, Names{"Exporté !"});
    // Only the "images" folder is created in out, with nothing beside it.
    EXPECT_EQ(filesIn(out), Names{"images"});
    EXPECT_EQ(filesIn(out / "images"), GetParam().copied);
    for (const std::string& name : GetParam().copied)
        EXPECT_EQ(readTextFile(out / "images" / name), readTextFile(ws.directory / name));

    // A second run into the same folder is refused and copies nothing more.
    ws.langue = 1;
    ui.folderAnswers.push_back(out);
    EXPECT_EQ(GetParam().command(ws, ui), Outcome::Failed);
    EXPECT_EQ(ui.errors, Names{"Error ! a folder called \"images\" exists in this folder !"});
    // Still only the first run's message: the refused run adds none.
    EXPECT_EQ(ui.messages.size(), 1u);
    // The files copied by the first run are still there, and no file is added.
    EXPECT_EQ(filesIn(out / "images"), GetParam().copied);
}

TEST_P(ImageSubsets, WithNoFolderOpenMakesAnEmptyFolder)
{
    // A default Workspace has no image folder. The command's result is not checked, only that it
    // reports success and leaves "images" empty.
    Workspace none;
    ui.folderAnswers.push_back(out);
    GetParam().command(none, ui);
    EXPECT_EQ(ui.messages, Names{"Exporté !"});
    EXPECT_TRUE(fs::is_empty(out / "images"));
}

TEST_P(ImageSubsets, CancelDoesNothing)
{
    ui.folderAnswers.push_back(std::nullopt);
    EXPECT_EQ(GetParam().command(ws, ui), Outcome::Cancelled);
    // Cancelling the folder dialog shows nothing. The dialog was opened once, with an empty preset
    // path.
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ui.folderPresets, std::vector<fs::path>{fs::path()});
    // out stays empty, so no "images" folder is made before the dialog is answered.
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_P(ImageSubsets, AFailedCopyIsReportedAndLeavesNoFolder)
{
    // The last file each subset copies has gone.
    fs::remove(ws.directory / GetParam().copied.back());
    ui.folderAnswers.push_back(out);
    EXPECT_EQ(GetParam().command(ws, ui), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    // rfind with position 0 checks only that the error starts with the French header, a \r, the
    // missing file's name and a colon; the rest of the text is not fixed.
    EXPECT_EQ(ui.errors[0].rfind("Erreur pendant l'exportation !\r" + GetParam().copied.back() + ": ", 0), 0u)
        << ui.errors[0];
    EXPECT_TRUE(ui.messages.empty());
    // out is empty again, so the partly filled "images" folder has been removed.
    EXPECT_TRUE(fs::is_empty(out));
}

INSTANTIATE_TEST_SUITE_P(Commands, ImageSubsets,
                         testing::Values(SubsetCase{"with polygons", exportImagesWithPolygons, {"two.JPG"}},
                                         SubsetCase{"without polygons", exportImagesWithoutPolygons,
                                                    {"one.jpg", "three.jpeg"}},
                                         SubsetCase{"without points", exportImagesWithoutPoints,
                                                    {"one.jpg", "two.JPG"}}),
                         CaseName());
