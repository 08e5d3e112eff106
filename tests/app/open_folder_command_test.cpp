/*
 * Tests opening a folder of photos, both at once and with the check of its files running behind.
 * openImageFolder asks for a folder through the UI, presetting the path saved in dir_images.txt,
 * while loadImageFolder opens a given path without a dialog. An opening keeps the JPEG pictures,
 * names the files it could not open, and turns pictures on disk to match their EXIF orientation
 * unless the folder is read-only. The checking-behind variants return with a FolderCheck for the
 * remaining files. The window then drops what the check skipped and reports what it left out, and
 * the end must equal the opening done at once.
 */
#include "app/open_folder_command.hpp"

#include "formats/coco/coco_export.hpp"
#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/image_folder.hpp"
#include "io/jpeg_codec.hpp"
#include "model/workspace.hpp"
#include "support/fake_ui.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

void writeJpeg(const fs::path& file, int orientation = 0)
{
    // Writes a marked 32-by-16 picture, so a turn can be checked by where the mark lands. With an
    // orientation, the EXIF tag is added, and 6 asks for a quarter turn.
    auto bytes = jpegBytes(markedPicture(32, 16, 0, 0));
    writeBytes(file, orientation ? withExifOrientation(bytes, orientation) : bytes);
}

struct OpenFolder : testing::Test {
    TempDir tmp;
    // dir_images.txt is read from and written to the working directory, so the working directory
    // is the temporary folder.
    WorkingDirectory cwd{tmp.path()};
    FakeUi ui;
    Workspace ws;
    fs::path folder = tmp / "photos";

    void SetUp() override { fs::create_directory(folder); }
};

}  // namespace

TEST_F(OpenFolder, ThreeImagesGiveThreeEmptyEntriesAndTheFirstIsCurrent)
{
    // Upper-case and .jpeg extensions count as pictures. notes.txt below does not, and it is
    // skipped without any message.
    for (const char* name : {"a.jpg", "b.JPG", "c.jpeg"})
        writeJpeg(folder / name);
    writeJpeg(folder / "d.jpg", 6);
    writeTextFile(folder / "notes.txt", "x");
    // These are settings the opening must reset (last polygon class, selection, polygon being
    // drawn) alongside ones it must keep (last point class, class list).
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
    // d.jpg was stored 32 wide and tagged 6. After opening, it is 16 by 32 on disk and its tag
    // reads 1.
    EXPECT_EQ(jpegSize(folder / "d.jpg"), (ImageSize{16, 32}));
    EXPECT_EQ(readExifOrientation(folder / "d.jpg"), 1) << "turned on disk";
    // The chosen folder is saved with CRLF and becomes the next dialog's preset.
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
    // Even a declined dialog clears the last polygon class. The annotations, current image and
    // saved path stay as they were.
    EXPECT_EQ(ws.derniere_classe_polygone, "");
    EXPECT_EQ(readTextFile(tmp / "dir_images.txt"), "/some/where\r\n");
}

TEST_F(OpenFolder, NoDirImagesMeansNoPreset)
{
    ui.folderAnswers = {std::nullopt};
    openImageFolder(ws, ui);
    // Without the file, the preset is an empty path.
    EXPECT_EQ(ui.folderPresets, std::vector<fs::path>{""});
}

TEST_F(OpenFolder, AFolderWithoutJpegsHasNoCurrentImage)
{
    writeTextFile(folder / "readme.txt", "x");
    ui.folderAnswers = {folder};
    EXPECT_EQ(openImageFolder(ws, ui), Outcome::Done);
    EXPECT_TRUE(ws.images.empty());
    // With no images, the index stays at -1 and nothing is repainted.
    EXPECT_EQ(ws.indexImage, -1);
    EXPECT_EQ(ui.repaints, 0);
}

// One file never blocks a folder: what cannot be opened is left out, and named once with its reason.
TEST_F(OpenFolder, FilesThatCannotBeOpenedAreLeftOutAndNamedOnce)
{
    writeJpeg(folder / "good.jpg");
    writeJpeg(folder / "turned.jpg", 6);
    writeTextFile(folder / "bad.jpg", "garbage");
    writeTextFile(folder / "._good.jpg", "AppleDouble");
    // Opening a named pipe for reading blocks until a writer appears, so this file with a picture
    // extension must be rejected as not a regular file.
    ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    // The old image's lists must be replaced, not extended, so two entries remain after opening.
    ws.images = {"old.jpg"};
    ws.imagesContent.resize(1);
    ws.pointsImages.resize(1);
    ws.rectangles.resize(1);
    ws.indexImage = 0;
    const std::pair<int, const char*> headings[] = {{0, "Ces fichiers n'ont pas été ouverts :"},
                                                    {1, "These files were not opened:"}};
    for (const auto& [langue, heading] : headings) {
        ws.langue = langue;
        ui.warningMessages.clear();
        ui.folderAnswers = {folder};
        EXPECT_EQ(openImageFolder(ws, ui), Outcome::Done);
        EXPECT_TRUE(ui.errors.empty());
        // The heading comes first, then one entry per file, each after a carriage return, in the
        // order the test fixes.
        EXPECT_EQ(ui.warningMessages, std::vector<std::string>{std::string(heading) +
                                                                "\rpipe.png: not a regular file"
                                                                "\r._good.jpg: not a JPEG picture"
                                                                "\rbad.jpg: not a JPEG picture"});
        EXPECT_EQ(ws.images, (std::vector<std::string>{"good.jpg", "turned.jpg"}));
        EXPECT_EQ(ws.imagesContent.size(), 2u);
        EXPECT_EQ(ws.indexImage, 0);
        EXPECT_EQ(jpegSize(folder / "turned.jpg"), (ImageSize{16, 32}));
        EXPECT_EQ(readExifOrientation(folder / "turned.jpg"), 1) << "turned on disk";
        EXPECT_TRUE(fs::is_fifo(folder / "pipe.png"));
    }
}

// Many files left out: one list in the warnings dialog, not one box too tall for the screen.
TEST_F(OpenFolder, ALongListOfFilesLeftOutGoesToTheWarningsDialog)
{
    writeJpeg(folder / "good.jpg");
    // With seven files left out, the list goes to the warnings dialog as eight lines with the
    // heading first, and no message box is shown.
    for (int i = 0; i < 7; ++i)
        writeTextFile(folder / ("bad" + std::to_string(i) + ".jpg"), "garbage");
    ui.folderAnswers = {folder};
    EXPECT_EQ(openImageFolder(ws, ui), Outcome::Done);
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0].size(), 8u);
    EXPECT_EQ(ui.warnings[0][0], "Ces fichiers n'ont pas été ouverts :");
    EXPECT_EQ(ui.warnings[0][7], "bad6.jpg: not a JPEG picture");
    EXPECT_TRUE(ui.warningMessages.empty());
    EXPECT_EQ(ws.images, std::vector<std::string>{"good.jpg"});
}

TEST_F(OpenFolder, AMissingFolderIsReported)
{
    FakeUi batchUi;
    // A missing folder fails with one error and leaves no current image.
    EXPECT_EQ(loadImageFolder(ws, batchUi, tmp / "nowhere"), Outcome::Failed);
    EXPECT_EQ(batchUi.errors.size(), 1u);
    EXPECT_EQ(ws.indexImage, -1);
}

namespace {

// How an opening with the check behind ends once its check has: as the opening at once does.
struct Ending {
    // These are the fields compared between the two ways of opening: outcome, shown messages,
    // image names, current index, annotation entry count and the bytes of every file.
    Outcome outcome;
    std::vector<std::string> shown;
    std::vector<std::string> images;
    int32_t indexImage;
    std::size_t entries;
    std::vector<std::vector<uint8_t>> files;
};

std::vector<std::vector<uint8_t>> filesOf(const fs::path& folder, const std::vector<std::string>& names)
{
    std::vector<std::vector<uint8_t>> files;
    for (const std::string& name : names)
        files.push_back(readFileBytes(folder / name));
    return files;
}

struct FolderCase {
    const char* name;
    std::vector<std::pair<std::string, int>> jpegs;  // name, orientation (-1: not a JPEG's bytes)
};

void writeCase(const fs::path& folder, const FolderCase& c)
{
    fs::create_directories(folder);
    for (const auto& [name, orientation] : c.jpegs) {
        // An orientation of -1 writes text under a picture name, which the opening leaves out.
        if (orientation < 0)
            writeTextFile(folder / name, "garbage");
        else
            writeJpeg(folder / name, orientation);
    }
}

}  // namespace

// A folder nobody may write into opens read-only: the turn its EXIF asks for is made in memory,
// nothing is written into it, and an export elsewhere states the upright size. Root may write into
// it all the same, so the folder's permission bits decide, not a trial write.
TEST_F(OpenFolder, AReadOnlyFolderOpensWithItsPicturesTurnedInMemory)
{
    writeJpeg(folder / "a.jpg", 6);  // stored 32 x 16, upright 16 x 32
    writeJpeg(folder / "b.jpg");
    const std::vector<std::string> names{"a.jpg", "b.jpg"};
    const auto before = filesOf(folder, names);
    // Only read and search remain for the owner, so nothing can be created or changed inside the
    // folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_TRUE(isReadOnlyFolder(folder));
    const std::pair<int, const char*> notes[] = {
        {0, "Ce dossier est en lecture seule : rien n'y est écrit. Les images que leur orientation EXIF demande de "
            "tourner sont tournées en mémoire seulement ; leurs fichiers restent tels quels."},
        {1, "This folder is read-only: nothing is written into it. Pictures whose EXIF orientation asks for a turn "
            "are turned in memory only; their files stay as they are."}};
    for (const auto& [langue, note] : notes) {
        ws.langue = langue;
        ui.messages.clear();
        ui.folderAnswers = {folder};
        EXPECT_EQ(openImageFolder(ws, ui), Outcome::Done);
        EXPECT_EQ(ws.images, names);
        EXPECT_EQ(ui.messages, std::vector<std::string>{note});
        EXPECT_TRUE(ui.warningMessages.empty());
    }
    // Every file is byte for byte unchanged, and the folder still holds exactly its two pictures.
    EXPECT_TRUE(filesOf(folder, names) == before) << "a file of the read-only folder changed";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    const auto bytes = readFileBytes(folder / "a.jpg");
    EXPECT_EQ(jpegSize(folder / "a.jpg"), (ImageSize{16, 32}));
    // The file's own bytes, still tagged, decode upright: the mark lands where turning the
    // untagged picture by 90 degrees puts it.
    const Picture shown = decodeJpeg(bytes);
    EXPECT_EQ(shown.width, 16);
    EXPECT_EQ(shown.height, 32);
    EXPECT_EQ(redCentre(shown),
              redCentre(rotateFlip(decodeJpeg(jpegBytes(markedPicture(32, 16, 0, 0))), RotateFlipType::Rotate90FlipNone)));

    // The export, written outside the folder, states the upright size, 16 wide and 32 high.
    ws.imagesContent[0].polygones = {tpolygon{{{1, 1}, {10, 1}, {10, 30}}, "leaf"}};
    ui.fileAnswers = {tmp / "coco.json"};
    EXPECT_EQ(exportCocoPolygons(ws, ui), Outcome::Done);
    EXPECT_NE(readTextFile(tmp / "coco.json").find("\"a.jpg\",\"width\":16,\"height\":32"), std::string::npos)
        << readTextFile(tmp / "coco.json");
    // Write permission comes back so the temporary directory can be removed.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(OpenFolder, TheCheckBehindEndsAsTheOpeningAtOnce)
{
    // The cases cover orientations 3, 6, 8 and none, with broken files first, in the middle, at
    // the end and everywhere, plus one image alone.
    const FolderCase cases[] = {
        {"AllGood", {{"a.jpg", 0}, {"b.jpg", 6}, {"c.jpg", 3}, {"d.jpg", 0}}},
        {"FirstBroken", {{"a.jpg", -1}, {"b.jpg", 6}}},
        {"LaterBroken", {{"a.jpg", 6}, {"b.jpg", 0}, {"c.jpg", -1}, {"d.jpg", 8}, {"e.jpg", -1}, {"f.jpg", 0}}},
        {"AllBroken", {{"a.jpg", -1}, {"b.jpg", -1}}},
        {"OneImage", {{"a.jpg", 6}}},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names;
        for (const auto& entry : c.jpegs)
            names.push_back(entry.first);
        const fs::path atOnce = tmp / (std::string(c.name) + "-at-once");
        const fs::path behind = tmp / (std::string(c.name) + "-behind");
        // Each case is written twice, so the two openings work on their own copies and the files
        // they leave can be compared.
        writeCase(atOnce, c);
        writeCase(behind, c);

        FakeUi ui1;
        Workspace ws1;
        const Outcome outcome1 = loadImageFolder(ws1, ui1, atOnce);
        const Ending expected{outcome1,     ui1.shown, ws1.images, ws1.indexImage, ws1.imagesContent.size(),
                              filesOf(atOnce, names)};

        FakeUi ui2;
        Workspace ws2;
        std::unique_ptr<FolderCheck> rest;
        const Outcome outcome2 = loadImageFolderCheckingBehind(ws2, ui2, behind, rest);
        // rest is set only when something is left to check; otherwise the opening is already
        // complete.
        if (rest) {
            // At once: every name after the first that passed, which is current and already upright.
            EXPECT_EQ(ws2.images.back(), names.back());
            EXPECT_EQ(ws2.indexImage, 0);
            EXPECT_EQ(ws2.imagesContent.size(), ws2.images.size());
            EXPECT_EQ(readFileBytes(behind / ws2.images[0]), readFileBytes(atOnce / ws2.images[0]));
            // What the window does as the check goes on and ends.
            const FolderCheck::State state = rest->waitUntilEnded();
            for (std::size_t k = 0; k < state.skipped.size(); ++k)
                dropListedImage(ws2, state.skipped[k].index - k);
            // The files left out are reported the way the opening done at once reports them.
            reportLeftOut(ui2, rest->leftOut(state), ws2.langue);
        }
        const Ending got{outcome2, ui2.shown, ws2.images, ws2.indexImage, ws2.imagesContent.size(), filesOf(behind, names)};
        EXPECT_EQ(got.outcome, expected.outcome);
        EXPECT_EQ(got.shown, expected.shown);
        EXPECT_EQ(got.images, expected.images);
        EXPECT_EQ(got.indexImage, expected.indexImage);
        EXPECT_EQ(got.entries, expected.entries);
        EXPECT_TRUE(got.files == expected.files) << "the files on disk differ";
    }
}

// The check of the folder open before goes on while the dialog is open and after a cancel; a folder
// chosen stops it first.
TEST_F(OpenFolder, AChosenFolderStopsTheCheckOfThePreviousOne)
{
    for (const char* name : {"a.jpg", "b.jpg"})
        writeJpeg(folder / name, 6);
    std::unique_ptr<FolderCheck> rest;
    ui.folderAnswers = {folder};
    ASSERT_EQ(openImageFolderCheckingBehind(ws, ui, rest), Outcome::Done);
    ASSERT_TRUE(rest);
    const FolderCheck* first = rest.get();

    ui.folderAnswers = {std::nullopt};
    // A cancel keeps the running check, so rest still holds the same object.
    EXPECT_EQ(openImageFolderCheckingBehind(ws, ui, rest), Outcome::Cancelled);
    EXPECT_EQ(rest.get(), first);

    const fs::path other = tmp / "other";
    fs::create_directory(other);
    writeJpeg(other / "x.jpg");
    ui.folderAnswers = {other};
    EXPECT_EQ(openImageFolderCheckingBehind(ws, ui, rest), Outcome::Done);
    // Choosing a folder replaces rest. With a single picture nothing is left to check, so rest
    // ends null.
    EXPECT_EQ(rest, nullptr) << "one image: nothing left to check";
    EXPECT_EQ(ws.images, std::vector<std::string>{"x.jpg"});
}
