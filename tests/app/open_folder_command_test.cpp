#include "app/open_folder_command.hpp"

#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "model/workspace.hpp"
#include "support/fake_ui.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

void writeJpeg(const fs::path& file, int orientation = 0)
{
    auto bytes = jpegBytes(markedPicture(32, 16, 0, 0));
    writeBytes(file, orientation ? withExifOrientation(bytes, orientation) : bytes);
}

struct OpenFolder : testing::Test {
    TempDir tmp;
    WorkingDirectory cwd{tmp.path()};
    FakeUi ui;
    Workspace ws;
    fs::path folder = tmp / "photos";

    void SetUp() override { fs::create_directory(folder); }
};

}  // namespace

TEST_F(OpenFolder, ThreeImagesGiveThreeEmptyEntriesAndTheFirstIsCurrent)
{
    for (const char* name : {"a.jpg", "b.JPG", "c.jpeg"})
        writeJpeg(folder / name);
    writeJpeg(folder / "d.jpg", 6);
    writeTextFile(folder / "notes.txt", "x");
    ws.derniere_classe_polygone = "old";
    ws.derniere_classe_points = "kept";
    ws.classesPolygones = {"kept"};
    ws.polygoneSelected = 3;
    ws.polygone.points = {{1, 1}};
    ui.folderAnswers = {folder};

    EXPECT_EQ(openImageFolder(ws, ui), Outcome::Done);
    EXPECT_EQ(ws.images.size(), 4u);
    EXPECT_EQ(ws.imagesContent.size(), 4u);
    EXPECT_EQ(ws.pointsImages.size(), 4u);
    EXPECT_EQ(ws.rectangles.size(), 4u);
    EXPECT_TRUE(ws.imagesContent[3].polygones.empty());
    EXPECT_EQ(ws.indexImage, 0);
    EXPECT_EQ(ws.polygoneSelected, -1);
    EXPECT_TRUE(ws.polygone.points.empty());
    EXPECT_EQ(ws.directory, folder);
    EXPECT_EQ(ws.derniere_classe_polygone, "");
    EXPECT_EQ(ws.derniere_classe_points, "kept");
    EXPECT_EQ(ws.classesPolygones, std::vector<std::string>{"kept"});
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(jpegSize(folder / "d.jpg"), (ImageSize{16, 32}));
    EXPECT_EQ(readTextFile(tmp / "dir_images.txt"), folder.string() + "\r\n");
}

TEST_F(OpenFolder, ThePresetComesFromDirImagesAndCancelChangesOnlyTheLastPolygonClass)
{
    writeTextFile(tmp / "dir_images.txt", "/some/where\r\n");
    ws.images = {"x.jpg"};
    ws.imagesContent.resize(1);
    ws.pointsImages.resize(1);
    ws.rectangles.resize(1);
    ws.imagesContent[0].polygones = {tpolygon{{{0, 0}}, "a"}};
    ws.indexImage = 0;
    ws.derniere_classe_polygone = "a";
    ui.folderAnswers = {std::nullopt};

    EXPECT_EQ(openImageFolder(ws, ui), Outcome::Cancelled);
    EXPECT_EQ(ui.folderPresets, std::vector<fs::path>{"/some/where"});
    EXPECT_EQ(ws.imagesContent[0].polygones.size(), 1u);
    EXPECT_EQ(ws.indexImage, 0);
    EXPECT_EQ(ws.derniere_classe_polygone, "");
    EXPECT_EQ(readTextFile(tmp / "dir_images.txt"), "/some/where\r\n");
}

TEST_F(OpenFolder, NoDirImagesMeansNoPreset)
{
    ui.folderAnswers = {std::nullopt};
    openImageFolder(ws, ui);
    EXPECT_EQ(ui.folderPresets, std::vector<fs::path>{""});
}

TEST_F(OpenFolder, AFolderWithoutJpegsHasNoCurrentImage)
{
    writeTextFile(folder / "readme.txt", "x");
    ui.folderAnswers = {folder};
    EXPECT_EQ(openImageFolder(ws, ui), Outcome::Done);
    EXPECT_TRUE(ws.images.empty());
    EXPECT_EQ(ws.indexImage, -1);
    EXPECT_EQ(ui.repaints, 0);
}

TEST_F(OpenFolder, ABrokenImageIsNamedAndLeavesNoImages)
{
    writeJpeg(folder / "good.jpg");
    writeTextFile(folder / "bad.jpg", "garbage");
    ws.images = {"old.jpg"};
    ws.imagesContent.resize(1);
    ws.pointsImages.resize(1);
    ws.rectangles.resize(1);
    ws.indexImage = 0;
    for (int langue : {0, 1}) {
        ws.langue = langue;
        ui.errors.clear();
        ui.folderAnswers = {folder};
        EXPECT_EQ(openImageFolder(ws, ui), Outcome::Failed);
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_TRUE(ui.errors[0].starts_with("bad.jpg\r")) << ui.errors[0];
        EXPECT_GT(ui.errors[0].size(), std::string("bad.jpg\r").size());
        EXPECT_TRUE(ws.images.empty());
        EXPECT_TRUE(ws.imagesContent.empty());
        EXPECT_EQ(ws.indexImage, -1);
        EXPECT_EQ(ws.directory, folder);
        EXPECT_EQ(readTextFile(tmp / "dir_images.txt"), folder.string() + "\r\n");
    }
}

TEST_F(OpenFolder, AMissingFolderIsReported)
{
    FakeUi batchUi;
    EXPECT_EQ(loadImageFolder(ws, batchUi, tmp / "nowhere"), Outcome::Failed);
    EXPECT_EQ(batchUi.errors.size(), 1u);
    EXPECT_EQ(ws.indexImage, -1);
}
