/*
 * Tests the YOLO dataset export. validationImages decides from the image names, a fraction and a
 * seed which images go to validation. The export writes images/train and images/val as hard links,
 * one label file per image under labels/train and labels/val, and a data.yaml naming the classes.
 * Polygon datasets get polygon label lines and box datasets get rectangle lines; the box dataset
 * here takes its fraction and seed from ui.splits. Refusals, class indices and the confirmation
 * before writing into a folder that is not empty are checked as well.
 */
#include "formats/yolo_dataset/dataset_split.hpp"
#include "formats/yolo_dataset/yolo_dataset_export.hpp"

#include "formats/yolo_text/yolo_dataset_names.hpp"
#include "formats/yolo_polygons/yolo_polygons.hpp"
#include "io/file_io.hpp"
#include "support/image_fixtures.hpp"
#include "text_folder_fixture.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Returns count names: img0.jpg, img1.jpg and so on.
std::vector<std::string> numberedNames(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("img" + std::to_string(i) + ".jpg");
    return names;
}

long validationCount(const std::vector<bool>& flags)
{
    // One flag per name, true for a validation image.
    return std::count(flags.begin(), flags.end(), true);
}

ino_t inodeOf(const fs::path& file)
{
    struct stat s {};
    // Returns 0 when stat fails.
    return stat(file.c_str(), &s) == 0 ? s.st_ino : 0;
}

}  // namespace

TEST(DatasetSplit, HowManyGoToValidation)
{
    // Counts are rounded (2.2 gives 2, 2.6 gives 3, 3.5 gives 4), yet 2 images at 0.2 still give
    // 1, at 0.9 still leave 1 for training, and 1 image at 0.2 gives none; 0.0 and 1.0 give none
    // and all.
    const struct {
        int images;
        double fraction;
        long validation;
    } cases[] = {
        {10, 0.2, 2}, {11, 0.2, 2}, {13, 0.2, 3}, {1, 0.2, 0}, {2, 0.2, 1}, {2, 0.9, 1},
        {5, 0.0, 0},  {5, 1.0, 5},  {0, 0.2, 0},  {7, 0.5, 4},
    };
    // The third argument, the seed, is 0 throughout.
    for (const auto& c : cases)
        EXPECT_EQ(validationCount(validationImages(numberedNames(c.images), c.fraction, 0)), c.validation)
            << c.images << " images, " << c.fraction;
}

TEST(DatasetSplit, TheSameNamesAndSeedGiveTheSameSplitAndANewImageMovesAtMostOneOther)
{
    const auto names = numberedNames(40);
    const auto split = validationImages(names, 0.25, 7);
    EXPECT_EQ(validationImages(names, 0.25, 7), split);
    EXPECT_NE(validationImages(names, 0.25, 8), split) << "another seed picks other images";

    // The split follows the names, not their positions.
    std::vector<std::string> reversed(names.rbegin(), names.rend());
    auto reversedSplit = validationImages(reversed, 0.25, 7);
    // Reversing the flags back lines them up with the original names, index by index.
    std::reverse(reversedSplit.begin(), reversedSplit.end());
    EXPECT_EQ(reversedSplit, split);

    auto more = names;
    more.push_back("new.jpg");
    const auto grown = validationImages(more, 0.25, 7);
    // Among the 40 old names, adding a 41st may change at most one flag.
    int moved = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        moved += grown[i] != split[i];
    EXPECT_LE(moved, 1);
}

TEST(DataYaml, NamesAsAnIndexMapThatReadsBack)
{
    // Names that are awkward in YAML: a colon, quotes, a non-ASCII letter and a string that reads
    // as a number. Each must be written so it reads back as the same string.
    const std::vector<std::string> names{"cat", "dog: big", "'quoted'", "é", "3"};
    const std::string text = dataYamlText("/data/set", names);
    EXPECT_TRUE(text.starts_with("path: /data/set\ntrain: images/train\nval: images/val\nnames:\n  0: cat\n")) << text;
    TempDir tmp;
    fs::create_directories(tmp / "labels" / "train");
    writeTextFile(tmp / "data.yaml", text);
    // Looked up from labels/train, the file is found two levels up, the place where the export
    // writes data.yaml.
    const auto read = datasetNamesFor(tmp / "labels" / "train");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->names, names);
}

namespace {

struct YoloDataset : TextFolderFixture {
    // a.jpg is 64 x 48 and b.jpg is 32 x 16; c, d and e are given no size and get no shape.
    YoloDataset() : TextFolderFixture({{"a.jpg", 64, 48}, {"b.jpg", 32, 16}, {"c.jpg"}, {"d.jpg"}, {"e.jpg"}})
    {
        addPolygon(0, {{0, 0}, {32, 0}, {32, 24}}, "cat");
        addPolygon(1, {{8, 4}, {16, 4}, {16, 8}}, "dog");
        ws.classesPolygones = {"cat", "dog"};
        // This rectangle, from (0, 0) to (31, 23), is 32 x 24 pixels, half the image in each
        // direction.
        ws.rectangles[0].rectangles.push_back({{0, 0}, {31, 23}, "box"});
        ws.classesrectangles = {"box"};
    }

    Outcome exportTo(Outcome (*command)(const Workspace&, Ui&), const fs::path& folder)
    {
        // Queues the answer to the folder question, then runs the command with it.
        ui.folderAnswers.push_back(folder);
        return command(ws, ui);
    }
};

}  // namespace

TEST_F(YoloDataset, TrainersFindEveryImageWithItsLabelFile)
{
    ASSERT_EQ(exportTo(exportYoloDataset, out), Outcome::Done) << (ui.errors.empty() ? "" : ui.errors[0]);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Enregistré !"});
    // data.yaml records the folder's absolute, normalised path with forward slashes.
    EXPECT_EQ(readTextFile(out / "data.yaml"), "path: " + fs::absolute(out).lexically_normal().generic_string() +
                                                   "\ntrain: images/train\nval: images/val\nnames:\n  0: cat\n  1: dog\n");
    // Recomputes the export's split at fraction 0.2 and seed 0; for 5 images this puts one in
    // validation.
    const auto validation = validationImages(ws.images, 0.2, 0);
    EXPECT_EQ(validationCount(validation), 1);
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        const std::string side = validation[i] ? "val" : "train";
        const std::string other = validation[i] ? "train" : "val";
        const fs::path picture = out / "images" / side / ws.images[i];
        ASSERT_TRUE(fs::exists(picture)) << picture;
        EXPECT_FALSE(fs::exists(out / "images" / other / ws.images[i]));
        // The same inode means a hard link, not a copy.
        EXPECT_EQ(inodeOf(picture), inodeOf(ws.directory / ws.images[i])) << "a hard link on the same file system";
        ImageSizeOnce size(ws.directory / ws.images[i]);
        std::vector<std::string> classes = ws.classesPolygones;
        // The image names here are one letter long, so the first character is the label file's
        // stem.
        EXPECT_EQ(readTextFile(out / "labels" / side / (ws.images[i].substr(0, 1) + ".txt")),
                  joinLinesCrLf(yoloPolygonLines(ws, i, size, classes)));
    }
    // The triangle (0,0), (32,0), (32,24) on 64 x 48 gives 0 0, 0.5 0, 0.5 0.5, and cat is index
    // 0.
    EXPECT_EQ(readTextFile(out / "labels" / (validation[0] ? "val" : "train") / "a.txt"), "0 0 0 0.5 0 0.5 0.5\r\n");

    // The boxes beside it: another folder, the same split, rectangles as box lines.
    fs::create_directory(tmp / "boxes");
    ui.folderAnswers.push_back(tmp / "boxes");
    // Fraction 0.4 and seed 3 for the box dataset; its split is recomputed from them below.
    ui.splits.push_back({0.4, 3});
    ASSERT_EQ(exportYoloBoxesDataset(ws, ui), Outcome::Done);
    const auto boxSplit = validationImages(ws.images, 0.4, 3);
    // The box (0,0)-(31,23) is 32 x 24 pixels centred on (16, 12): 16/64 = 0.25, 12/48 = 0.25,
    // 32/64 = 0.5 and 24/48 = 0.5.
    EXPECT_EQ(readTextFile(tmp / "boxes" / "labels" / (boxSplit[0] ? "val" : "train") / "a.txt"), "0 0.25 0.25 0.5 0.5\r\n");
    EXPECT_NE(readTextFile(tmp / "boxes" / "data.yaml").find("names:\n  0: box\n"), std::string::npos);
}

TEST_F(YoloDataset, RefusalsWriteNothing)
{
    // An existing labels folder is refused; it is then removed for the next case.
    fs::create_directory(out / "labels");
    EXPECT_EQ(exportTo(exportYoloDataset, out), Outcome::Failed);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erreur ! un dossier nommé \"labels\" existe dans ce dossier !"});
    fs::remove(out / "labels");

    ui.errors.clear();
    // a.jpg and a.jpeg share the stem a, so their label files would clash.
    addImage("a.jpeg");
    EXPECT_EQ(exportTo(exportYoloDataset, out), Outcome::Failed);
    EXPECT_EQ(ui.errors, std::vector<std::string>{
                             "Erreur ! les images \"a.jpg\" et \"a.jpeg\" donneraient le même fichier \"a.txt\" !"});

    ui.errors.clear();
    // The last image becomes an unreadable picture with a polygon on it. The export fails partway
    // through, and out stays empty.
    ws.images.back() = "broken.png";
    writeTextFile(ws.directory / "broken.png", "not a picture");
    ws.imagesContent.back().polygones.push_back({{{1, 1}, {2, 2}}, "cat"});
    EXPECT_EQ(exportTo(exportYoloDataset, out), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(ui.errors[0].starts_with("Erreur pendant l'exportation !\rbroken.png: ")) << ui.errors[0];
    EXPECT_TRUE(fs::is_empty(out));
}

// A class of the list with no shape of the kind (the VIA import's "default", a point class) takes
// no index: the labels' indices are the names' positions.
TEST_F(YoloDataset, NamesHoldOnlyTheClassesTheLabelsUse)
{
    // default comes first but has no polygon, so dog becomes 0 and cat 1; bird is used but not
    // listed, so it is added after them as 2.
    ws.classesPolygones = {"default", "dog", "cat"};
    addPolygon(2, {{1, 1}, {5, 1}, {5, 5}}, "bird");  // missing from the list
    ASSERT_EQ(exportTo(exportYoloDataset, out), Outcome::Done) << (ui.errors.empty() ? "" : ui.errors[0]);
    EXPECT_NE(readTextFile(out / "data.yaml").find("names:\n  0: dog\n  1: cat\n  2: bird\n"), std::string::npos)
        << readTextFile(out / "data.yaml");
    const auto validation = validationImages(ws.images, 0.2, 0);
    // a.jpg holds cat, index 1; b.jpg holds dog, index 0.
    EXPECT_TRUE(readTextFile(out / "labels" / (validation[0] ? "val" : "train") / "a.txt").starts_with("1 "));
    EXPECT_TRUE(readTextFile(out / "labels" / (validation[1] ? "val" : "train") / "b.txt").starts_with("0 "));
}

TEST_F(YoloDataset, ADatasetWithoutAnyShapeSaysSoAndWritesNothing)
{
    // With the only rectangle removed, the box dataset has nothing to export; polygons don't count
    // for it.
    ws.rectangles[0].rectangles.clear();
    EXPECT_EQ(exportTo(exportYoloBoxesDataset, out), Outcome::Failed);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Il n'y a rien à exporter !"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fs::is_empty(out));
}

// A folder holding other things (a work folder picked by mistake) is written into only once the
// user said yes, told what the dataset adds and which data.yaml it replaces.
TEST_F(YoloDataset, AFolderNotEmptyIsWrittenIntoOnlyOnceTheUserSaidYes)
{
    writeTextFile(out / "notes.txt", "mine");
    writeTextFile(out / "data.yaml", "mine");
    // The first answer is no: the command returns Cancelled, the folder keeps its own data.yaml,
    // and no images folder is made.
    ui.confirmAnswers.push_back(false);
    EXPECT_EQ(exportTo(exportYoloDataset, out), Outcome::Cancelled);
    ASSERT_EQ(ui.confirmations.size(), 1u);
    // Only data.yaml is listed as replaced; notes.txt, which the dataset does not write, is not
    // listed.
    EXPECT_EQ(ui.confirmations[0], "Le dossier \"" + out.string() +
                                       "\" n'est pas vide : le jeu de données y ajoutera \"images\", \"labels\" et "
                                       "\"data.yaml\".\r1 fichier(s) de ce dossier seront remplacés :\rdata.yaml\r"
                                       "Continuer ?");
    EXPECT_EQ(readTextFile(out / "data.yaml"), "mine");
    EXPECT_FALSE(fs::exists(out / "images"));

    ui.confirmAnswers.push_back(true);
    // Answering yes writes the dataset beside notes.txt and reports the one replaced file.
    EXPECT_EQ(exportTo(exportYoloDataset, out), Outcome::Done);
    EXPECT_TRUE(fs::exists(out / "labels"));
    EXPECT_EQ(readTextFile(out / "notes.txt"), "mine");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Enregistré !\r1 fichier(s) remplacé(s)."});
}
