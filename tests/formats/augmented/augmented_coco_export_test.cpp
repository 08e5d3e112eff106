/*
 * Drives the augmented COCO exports with a scripted Ui. A run builds masks_and_images under
 * ws.direxe with one picture per transformation and a coco.json. It then moves that folder to the
 * folder the user picks, or leaves it in place when the dialog is cancelled. The tests check the
 * exact document text, image ids when a picture cannot be decoded, how keypoints are grouped, and
 * that a second run into the same folder is refused. They also check that the output is the same
 * for one or two threads, and the failures that stop a run before or during writing.
 */
#include "formats/augmented/augmented_coco_export.hpp"

#include "format_fixture.hpp"
#include "formats/augmented/augmentation.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/json/json_writer.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

struct AugmentedExport : FormatFixture {
    // Created by the constructor, so the folder dialog can return an existing folder.
    fs::path destination = tmp / "destination";

    AugmentedExport()
    {
        ws.direxe = tmp / "program";
        fs::create_directory(ws.direxe);
        fs::create_directory(destination);
    }

    // Where a run builds its output before any move.
    fs::path workFolder() const { return ws.direxe / "masks_and_images"; }
    fs::path copied() const { return destination / "masks_and_images"; }

    // The document of the last run: at the destination once moved there, in the work folder otherwise.
    std::string cocoText() const
    {
        return readTextFile((fs::exists(copied()) ? copied() : workFolder()) / "coco.json");
    }

    // The files of a folder tree, relative path -> bytes.
    static std::map<std::string, std::string> tree(const fs::path& folder)
    {
        std::map<std::string, std::string> files;
        // Recursive, so keys look like "images/cat - Rotate90FlipNone.jpg" next to "coco.json".
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder).string()] = readFileText(entry.path());
        return files;
    }
};

// One annotation of the expected text; the numbers are worked out by hand from the table of the
// eight transformations, not by the code under test.
std::string annotation(int id, int imageId, std::vector<TPoint> ring, std::vector<int> bbox, int category)
{
    // Closing the ring repeats the first vertex, so three vertices become four coordinate pairs.
    ring.push_back(ring.front());
    std::string text = "{\"id\":" + std::to_string(id) + ",\"image_id\":" + std::to_string(imageId) +
                       ",\"segmentation\":[[";
    for (std::size_t k = 0; k < ring.size(); ++k)
        text += (k ? "," : "") + virgule0(ring[k].X) + "," + virgule0(ring[k].Y);
    text += "]],\"category_id\":" + std::to_string(category) + ",\"bbox\":[";
    for (std::size_t k = 0; k < bbox.size(); ++k)
        text += (k ? "," : "") + std::to_string(bbox[k]) + ".0";
    // 25.0 is the area of the triangle (0,0), (10,0), (10,5), which every transformation keeps.
    return text + "],\"area\":25.0,\"iscrowd\":0}";
}

std::string imageObject(int id, const std::string& name, int width, int height)
{
    return "{\"id\":" + std::to_string(id) + ",\"file_name\":\"" + name + "\",\"width\":" + std::to_string(width) +
           ",\"height\":" + std::to_string(height) + "}";
}

TEST_F(AugmentedExport, EightPicturesAndTheirDocumentLandInTheChosenFolder)
{
    addImage("cat.jpg", 100, 50);
    addPolygon(0, {{0, 0}, {10, 0}, {10, 5}}, "chat");
    ui.folderAnswers.push_back(destination);

    ASSERT_EQ(exportCocoPolygonsAugmented(ws, ui, 2), Outcome::Done);

    std::string images;
    const char* suffixes[] = {"RotateNoneFlipNone", "RotateNoneFlipX", "Rotate180FlipNone", "Rotate180FlipX",
                              "Rotate90FlipX",      "Rotate90FlipNone", "Rotate270FlipX",   "Rotate270FlipNone"};
    // Transformations 1–4 keep the picture 100 × 50; transformations 5–8 turn it to 50 × 100.
    for (int t = 1; t <= 8; ++t)
        images += (t > 1 ? "," : "") + imageObject(t, std::string("cat - ") + suffixes[t - 1] + ".jpg",
                                                   t <= 4 ? 100 : 50, t <= 4 ? 50 : 100);
    const std::string annotations =
        annotation(1, 1, {{0, 0}, {10, 0}, {10, 5}}, {0, 0, 11, 6}, 1) + "," +
        annotation(2, 2, {{99, 0}, {89, 0}, {89, 5}}, {89, 0, 11, 6}, 1) + "," +
        annotation(3, 3, {{99, 49}, {89, 49}, {89, 44}}, {89, 44, 11, 6}, 1) + "," +
        annotation(4, 4, {{0, 49}, {10, 49}, {10, 44}}, {0, 44, 11, 6}, 1) + "," +
        annotation(5, 5, {{0, 0}, {0, 10}, {5, 10}}, {0, 0, 6, 11}, 1) + "," +
        annotation(6, 6, {{49, 0}, {49, 10}, {44, 10}}, {44, 0, 6, 11}, 1) + "," +
        annotation(7, 7, {{49, 99}, {49, 89}, {44, 89}}, {44, 89, 6, 11}, 1) + "," +
        annotation(8, 8, {{0, 99}, {0, 89}, {5, 89}}, {0, 89, 6, 11}, 1);
    // The document ends with CRLF.
    EXPECT_EQ(readTextFile(copied() / "coco.json"), "{\"categories\":[{\"id\":1,\"name\":\"chat\",\"supercategory\":\"polygone\"}],\"images\":[" +
                              images + "],\"annotations\":[" + annotations + "]}\r\n");

    const auto result = tree(copied());
    // Nine files: eight pictures and coco.json.
    EXPECT_EQ(result.size(), 9u);
    EXPECT_TRUE(result.contains("images/cat - Rotate90FlipNone.jpg"));
    EXPECT_FALSE(fs::exists(workFolder())) << "moved to the destination, not left behind a second time";
    EXPECT_EQ(jpegSize(copied() / "images" / "cat - Rotate270FlipX.jpg"), (ImageSize{50, 100}));

    EXPECT_EQ(ui.messages, std::vector<std::string>{"Enregistré !"});
    EXPECT_TRUE(ui.warnings.empty());
    // Eight texts for step 1, eight for step 2, then an empty text that clears the progress.
    ASSERT_EQ(ui.progressTexts.size(), 17u);
    EXPECT_EQ(ui.progressTexts[0], "Etape 1 - Image 1/1 - 1 /8");
    EXPECT_EQ(ui.progressTexts[7], "Etape 1 - Image 1/1 - 8 /8");
    EXPECT_EQ(ui.progressTexts[8], "Etape 2 - Image 1/1 - 1 /8");
    EXPECT_EQ(ui.progressTexts[16], "");
}

TEST_F(AugmentedExport, AnUndecodableFirstImageLeavesIdsFromNine)
{
    addImage("a.jpg");
    addImage("b.jpg");
    // The bytes are not a JPEG, so a.jpg is warned about and skipped, yet the eight ids it would
    // have had (1–8) stay used.
    writeTextFile(ws.directory / "a.jpg", "not a picture");
    addPolygon(0, {{1, 1}, {5, 1}, {5, 5}}, "x");
    addPolygon(1, {{1, 1}, {5, 1}, {5, 5}}, "x");
    // Setting langue to 1 switches the messages to English, as the expected texts below show.
    ws.langue = 1;
    ui.folderAnswers.push_back(destination);

    ASSERT_EQ(exportCocoPolygonsAugmented(ws, ui, 2), Outcome::Done);

    EXPECT_EQ(ui.warningMessages,
              std::vector<std::string>{"Error ! the image a.jpg is corrupted ! It will not be processed !"});
    const ParsedJson coco(cocoText());
    const auto& imagesArray = coco.root()["images"];
    ASSERT_EQ(imagesArray.Size(), 8u);
    // Image ids begin at 9, while annotation ids still begin at 1.
    EXPECT_EQ(imagesArray[0]["id"].GetInt(), 9);
    EXPECT_EQ(imagesArray[7]["id"].GetInt(), 16);
    const auto& annotations = coco.root()["annotations"];
    ASSERT_EQ(annotations.Size(), 8u);
    for (rapidjson::SizeType k = 0; k < 8; ++k) {
        EXPECT_EQ(annotations[k]["id"].GetInt(), static_cast<int>(k) + 1);
        EXPECT_EQ(annotations[k]["image_id"].GetInt(), static_cast<int>(k) + 9);
    }
    EXPECT_EQ(tree(copied() / "images").size(), 8u);
    // Progress starts at image 2 because image 1 was skipped.
    EXPECT_EQ(ui.progressTexts.front(), "Step 1 - Image 2/2 - 1 /8");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Saved !"});
}

TEST_F(AugmentedExport, KeypointsAreGroupedOnTheDrawnShapesAndWarnedOncePerPolygon)
{
    addImage("k.jpg", 100, 50);
    addPolygon(0, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, "p");
    addPolygon(0, {{60, 0}, {80, 0}, {80, 20}, {60, 20}}, "p");
    addPoint(0, {5, 7}, "A");       // nearest to polygon 1
    addPoint(0, {70, 10}, "A");     // inside polygon 2
    addPoint(0, {30, 10}, "B", 2);  // nearer to polygon 1, but names polygon 2
    ui.folderAnswers.push_back(destination);

    ASSERT_EQ(exportCocoKeypointsAugmented(ws, ui, 1), Outcome::Done);

    // Polygon 1 lacks a B point in all eight pictures, yet it is warned about once.
    EXPECT_EQ(ui.warnings,
              std::vector<std::vector<std::string>>{{"Le polygone 1 de l'image 1 n'a pas de point de classe B !"}});
    const ParsedJson coco(cocoText());
    const auto& category = coco.root()["categories"][0];
    EXPECT_STREQ(category["name"].GetString(), "points");
    const auto& annotations = coco.root()["annotations"];
    // Two polygons in each of eight pictures.
    ASSERT_EQ(annotations.Size(), 16u);
    const auto keypoints = [&](rapidjson::SizeType k) {
        std::vector<int> values;
        for (const auto& v : annotations[k]["keypoints"].GetArray())
            values.push_back(v.GetInt());
        return values;
    };
    // t = 1: as drawn; t = 6 (quarter turn clockwise): (x, y) -> (49 - y, x).
    EXPECT_EQ(keypoints(0), (std::vector<int>{5, 7, 2, 0, 0, 0}));
    EXPECT_EQ(keypoints(1), (std::vector<int>{70, 10, 2, 30, 10, 2}));
    // Annotations come two per picture, so index 10 is picture 6's first polygon.
    EXPECT_EQ(annotations[10]["image_id"].GetInt(), 6);
    // (5, 7) → (49 − 7, 5) = (42, 5).
    EXPECT_EQ(keypoints(10), (std::vector<int>{42, 5, 2, 0, 0, 0}));
    // (70, 10) → (39, 70) and (30, 10) → (39, 30).
    EXPECT_EQ(keypoints(11), (std::vector<int>{39, 70, 2, 39, 30, 2}));
    EXPECT_EQ(annotations[11]["num_keypoints"].GetInt(), 2);
    EXPECT_EQ(annotations[11]["category_id"].GetInt(), 1);
}

TEST_F(AugmentedExport, ASecondRunIntoTheSameFolderIsRefused)
{
    addImage("a.jpg");
    addPolygon(0, {{1, 1}, {5, 1}, {5, 5}}, "x");
    ui.folderAnswers.push_back(destination);
    ASSERT_EQ(exportCocoPolygonsAugmented(ws, ui), Outcome::Done);
    // A file of the user's own, which the refused second run must leave alone.
    writeTextFile(copied() / "mine.txt", "kept");
    const auto before = tree(copied());

    ui.folderAnswers.push_back(destination);
    EXPECT_EQ(exportCocoPolygonsAugmented(ws, ui), Outcome::Failed);

    EXPECT_EQ(ui.errors,
              std::vector<std::string>{"Erreur ! un dossier nommé \"masks_and_images\" existe dans ce dossier !"});
    EXPECT_EQ(tree(copied()), before);
    // The second run still rebuilt the whole work folder before the move was refused.
    EXPECT_EQ(tree(workFolder()).size(), 9u);
    EXPECT_EQ(ui.progressTexts.back(), "");
}

TEST_F(AugmentedExport, CancellingTheFolderDialogLeavesTheCompleteWorkFolder)
{
    addImage("a.jpg");
    addPolygon(0, {{1, 1}, {5, 1}, {5, 5}}, "x");
    fs::create_directories(workFolder() / "images");
    // A stale file from an earlier run; the rebuilt work folder no longer holds it.
    writeTextFile(workFolder() / "images" / "stale.jpg", "from an earlier run");
    // A cancelled folder dialog; the run then leaves its output in the work folder and shows
    // nothing.
    ui.folderAnswers.push_back(std::nullopt);

    EXPECT_EQ(exportCocoPolygonsAugmented(ws, ui), Outcome::Cancelled);

    EXPECT_TRUE(ui.shown.empty());
    const auto work = tree(workFolder());
    EXPECT_EQ(work.size(), 9u);
    EXPECT_FALSE(work.contains("images/stale.jpg"));
    EXPECT_FALSE(fs::exists(copied()));
}

TEST_F(AugmentedExport, SameFilesWhateverTheThreadCount)
{
    addImage("a.jpg", 64, 48);
    addImage("b.jpg", 33, 21);
    addImage("c.jpg", 48, 64);
    addPolygon(0, {{1, 1}, {50, 3}, {30, 40}}, "x");
    addPolygon(2, {{2, 60}, {40, 3}, {47, 63}}, "y");
    addPoint(2, {20, 30}, "k");

    std::map<std::string, std::string> first;
    for (unsigned threads : {1u, 2u}) {
        // Each run is cancelled at the dialog, so its output stays in the work folder to be
        // compared.
        ui.folderAnswers.push_back(std::nullopt);
        exportCocoKeypointsAugmented(ws, ui, threads);
        if (threads == 1)
            first = tree(workFolder());
        else
            EXPECT_TRUE(tree(workFolder()) == first);
    }
    // Three images × eight pictures, plus coco.json.
    EXPECT_EQ(first.size(), 25u);
}

TEST_F(AugmentedExport, NothingToExportTouchesNoFolder)
{
    addImage("a.jpg");
    // Only a rectangle, which the polygon export does not take, so there is nothing to export.
    ws.rectangles[0].rectangles.push_back({{1, 1}, {2, 2}, "r"});
    fs::create_directories(workFolder());
    writeTextFile(workFolder() / "coco.json", "previous");

    EXPECT_EQ(exportCocoPolygonsAugmented(ws, ui), Outcome::Cancelled);

    EXPECT_EQ(ui.errors, std::vector<std::string>{"Il n'y a rien à exporter !"});
    EXPECT_EQ(readTextFile(workFolder() / "coco.json"), "previous");
    // No folder dialog was set up, and the earlier coco.json is untouched.
    EXPECT_TRUE(ui.folderPresets.empty());
}

TEST_F(AugmentedExport, AWorkFolderThatCannotBeMadeStopsTheRun)
{
    addImage("a.jpg");
    addPolygon(0, {{1, 1}, {5, 1}, {5, 5}}, "x");
    // A file in the place of the work folder makes creating it fail.
    writeTextFile(workFolder(), "a file where the work folder goes");
    ws.langue = 1;

    EXPECT_EQ(exportCocoPolygonsAugmented(ws, ui), Outcome::Failed);

    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! impossible to create the folder \"" + workFolder().string() +
                                                  "\" for processing !"});
    EXPECT_TRUE(ui.folderPresets.empty());
}

TEST_F(AugmentedExport, APictureThatCannotBeWrittenStopsTheRunNamingIt)
{
    // The source name fits the file system; with its suffix it no longer does.
    const std::string name = std::string(240, 'n') + ".jpg";
    addImage(name);
    addPolygon(0, {{1, 1}, {5, 1}, {5, 5}}, "x");

    EXPECT_EQ(exportCocoPolygonsAugmented(ws, ui, 2), Outcome::Failed);

    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].rfind("Erreur ! impossible d'écrire l'image \"", 0), 0u) << ui.errors[0];
    EXPECT_NE(ui.errors[0].find("Rotate"), std::string::npos);
    EXPECT_TRUE(ui.folderPresets.empty());
    // The failure comes before the document is written.
    EXPECT_FALSE(fs::exists(workFolder() / "coco.json"));
}

}  // namespace
