/*
 * Tests opening and saving folders of YOLO label files as a folder's own annotations. The fixture
 * writes labels as another tool would, with the class names either in classes.txt or in a
 * data.yaml one level above the labels. Each test opens with openOwnAnnotations, edits rectangles
 * or polygons in the workspace, and calls saveInPlace with the returned work. The checks compare
 * file texts, modification times and the list of changed images. Together they show that only
 * changed lines and files are rewritten, that a failed save keeps the old files, that a new class
 * is refused where the names cannot be extended, and that several kinds of annotation in one
 * folder lead to a choice.
 */
#include "app/in_place_work.hpp"
#include "app/own_annotations.hpp"
#include "app/save_in_place.hpp"

#include "formats/format_fixture.hpp"
#include "io/file_io.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Lines as another tool writes them: six decimals, LF ends.
const std::string aLabels = "0 0.500000 0.500000 0.250000 0.250000\n1 0.200000 0.300000 0.100000 0.125000\n";
// In a 64 x 48 image this box is centred at (26, 29), since 0.40625 * 64 = 26 and 0.604167 * 48 ≈
// 29, and it is 20 x 10 pixels.
const std::string bLabels = "1 0.406250 0.604167 0.312500 0.208333\n";

// Returns the file's last-modification time to the nanosecond from the POSIX stat field st_mtim. A
// failed stat fails the test and returns the zeroed struct.
struct timespec modified(const fs::path& file)
{
    struct stat st{};
    EXPECT_EQ(stat(file.c_str(), &st), 0);
    return st.st_mtim;
}

// Both fields must match, so a rewrite within the same second still shows as a different time.
bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A folder of three 64 x 48 photos, the first two labelled by a YOLO trainer's tools.
struct OwnYolo : FormatFixture {
    OwnYolo()
    {
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            addImage(name);
    }

    // The labels in `folder`, with "classes.txt" or a dataset description above them.
    void label(const fs::path& folder, bool described = false)
    {
        // Creates the label folder and all its parents, since some cases put it two levels below
        // the root.
        fs::create_directories(folder);
        // With described set, the names go into data.yaml in the label folder's parent, and no
        // classes.txt is written at all.
        if (described)
            writeTextFile(folder.parent_path() / "data.yaml", "names: [car, bike]\n");
        else
            writeTextFile(folder / "classes.txt", "car\nbike\n");
        writeTextFile(folder / "a.txt", aLabels);
        writeTextFile(folder / "b.txt", bLabels);
    }
};

}  // namespace

TEST_F(OwnYolo, TheLabelsAreFoundInEachUsualPlace)
{
    // One folder layout, with the image folder and the label folder given relative to a root of
    // the case's own.
    struct Case {
        const char* layout;
        fs::path images;  // under a folder of its own
        fs::path labels;
        bool described;
    };
    // Labels in a subfolder of the images, in a sibling folder, in a parallel split folder named
    // through data.yaml, and mixed with the pictures themselves.
    const Case cases[] = {
        {"labels inside the image folder", "images", "images/labels", false},
        {"a dataset's labels beside its images", "images", "labels", false},
        {"a dataset's labels named by its description", "images/train", "labels/train", true},
        {"text files beside the pictures", "photos", "photos", false},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.layout);
        // A fresh root for each case, so files left by an earlier case cannot be found.
        const fs::path root = tmp / ("case" + std::to_string(n));
        Workspace opened = ws;
        opened.directory = root / c.images;
        fs::create_directories(opened.directory);
        // The pictures are copied, because each case's image folder differs from the fixture's.
        for (const std::string& image : ws.images)
            fs::copy_file(ws.directory / image, opened.directory / image);
        label(root / c.labels, c.described);
        FakeUi seen;
        const auto work = openOwnAnnotations(opened, seen);
        ASSERT_TRUE(work);
        // The work records the folder the labels were found in, and later saves write there.
        EXPECT_EQ(work->folder, root / c.labels);
        ASSERT_EQ(seen.messages.size(), 1u);
        EXPECT_EQ(seen.messages[0].rfind("Étiquettes YOLO pour 2 images sur 3", 0), 0u);
        // The second line of a.txt has class index 1, which maps to "bike", the second name.
        ASSERT_EQ(opened.rectangles[0].rectangles.size(), 2u);
        EXPECT_EQ(opened.rectangles[0].rectangles[1].classe, "bike");
        EXPECT_EQ(opened.classesrectangles, (std::vector<std::string>{"car", "bike"}));
    }
}

TEST_F(OwnYolo, MovingOneBoxRewritesThatLineOnly)
{
    label(tmp / "labels");
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    const auto bSaved = modified(tmp / "labels" / "b.txt");
    // Shifting both corners 2 px to the right moves the centre from 0.2 * 64 = 12.8 to 14.8
    // pixels, which is 14.8 / 64 = 0.23125, while the width stays 0.1.
    ws.rectangles[0].rectangles[1].topleft.X += 2;
    ws.rectangles[0].rectangles[1].bottomright.X += 2;

    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Done);
    // Only the moved line is rewritten, in shortest decimal form; the untouched first line keeps
    // its six decimals.
    EXPECT_EQ(readTextFile(tmp / "labels" / "a.txt"),
              "0 0.500000 0.500000 0.250000 0.250000\n1 0.23125 0.3 0.1 0.125\n");
    // An unchanged modification time shows that b.txt was not rewritten at all.
    EXPECT_TRUE(sameTime(modified(tmp / "labels" / "b.txt"), bSaved));
    EXPECT_EQ(readTextFile(tmp / "labels" / "classes.txt"), "car\nbike\n");
    EXPECT_EQ(ui.messages.back(), "Enregistré ! Fichiers réécrits : 1");
    // After a successful save, no image differs from its file.
    EXPECT_TRUE(work->changedImages(ws).empty());
}

TEST_F(OwnYolo, PolygonLabelsOpenAsPolygonsAndANewImageGetsItsFile)
{
    fs::create_directories(tmp / "labels");
    writeTextFile(tmp / "labels" / "classes.txt", "road\n");
    // A class followed by three points, rather than four box numbers, makes the folder open as
    // polygon labels.
    writeTextFile(tmp / "labels" / "a.txt", "0 0.1 0.1 0.5 0.1 0.5 0.5\n");
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    EXPECT_EQ(work->format, OwnFormat::YoloPolygons);
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 1u);
    // c.jpg has no label file, so saving this polygon must create c.txt.
    addPolygon(2, {{0, 0}, {32, 0}, {32, 24}}, "road");

    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Done);
    // The vertices give 32 / 64 = 0.5 and 24 / 48 = 0.5, and the whole numbers are written without
    // decimals.
    EXPECT_EQ(readTextFile(tmp / "labels" / "c.txt"), "0 0 0 0.5 0 0.5 0.5\n");  // the folder's line ends

    // A new image whose file cannot be made is named as such.
    ws.imagesContent[1].polygones.push_back({{{1, 1}, {9, 1}, {9, 9}}, "lane"});
    fs::remove(tmp / "labels" / "classes.txt");
    // A directory at the classes.txt path makes that write impossible. The error expected names
    // b.txt, the file that was to be created.
    fs::create_directory(tmp / "labels" / "classes.txt");
    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].rfind("Erreur ! ce fichier n'a pas pu être créé :\rb.txt\r", 0), 0u);
}

TEST_F(OwnYolo, ANewClassExtendsTheClassListButNotADatasetDescription)
{
    for (const bool described : {false, true}) {
        SCOPED_TRACE(described ? "description" : "classes.txt");
        // Clears the files of the previous pass, since the two passes differ in where the names
        // are kept.
        fs::remove_all(tmp / "labels");
        fs::remove(tmp / "data.yaml");
        label(tmp / "labels", described);
        Workspace opened = ws;
        FakeUi seen;
        auto work = openOwnAnnotations(opened, seen);
        ASSERT_TRUE(work);
        // "truck" is not among the two names read.
        opened.rectangles[1].rectangles[0].classe = "truck";

        // A dataset description is not extended, so the save fails there and b.txt keeps its text;
        // with classes.txt the new class takes index 2.
        EXPECT_EQ(saveInPlace(opened, seen, *work), described ? Outcome::Failed : Outcome::Done);
        if (described) {
            EXPECT_EQ(readTextFile(tmp / "labels" / "b.txt"), bLabels);
            ASSERT_EQ(seen.errors.size(), 1u);
            EXPECT_NE(seen.errors[0].find("truck"), std::string::npos);
            EXPECT_EQ(seen.errors[0].rfind("Erreur ! ce fichier n'a pas pu être écrit, l'ancien est gardé :\rb.txt\r", 0), 0u);
            // On failure no classes.txt appears next to the description.
            EXPECT_FALSE(fs::exists(tmp / "labels" / "classes.txt"));
        } else {
            // The class field becomes 2; the numbers are rewritten in shortest form, 0.406250
            // becoming 0.40625.
            EXPECT_EQ(readTextFile(tmp / "labels" / "b.txt"), "2 0.40625 0.604167 0.3125 0.208333\n");
            // The extended list is written with its indices and CRLF line ends, not in the plain
            // form it was read in.
            EXPECT_EQ(readTextFile(tmp / "labels" / "classes.txt"), "0 car\r\n1 bike\r\n2 truck\r\n");
        }
    }
}

TEST_F(OwnYolo, ShapesTheFilesCannotHoldOrLinesSkippedKeepTheFile)
{
    label(tmp / "labels");
    // "7 0.5" holds too few numbers, so the opening skips this line and warns once.
    writeTextFile(tmp / "labels" / "b.txt", bLabels + "7 0.5\n");
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    ASSERT_EQ(ui.warnings.size(), 1u);  // the line skipped is shown
    // A polygon on image 0, whose file holds boxes only, cannot be written there.
    addPolygon(0, {{0, 0}, {10, 0}, {10, 10}}, "lane");
    // Emptying image 1 would rewrite b.txt without the skipped line, so that file is kept as well.
    ws.rectangles[1].rectangles.clear();

    // Both images fail: the two files keep their texts, each gets its own error, and both images
    // remain changed.
    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Failed);
    EXPECT_EQ(readTextFile(tmp / "labels" / "a.txt"), aLabels);
    EXPECT_EQ(readTextFile(tmp / "labels" / "b.txt"), bLabels + "7 0.5\n");
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_NE(ui.errors[0].find("a.txt\rles fichiers de boîtes YOLO ne tiennent que des rectangles"), std::string::npos);
    EXPECT_NE(ui.errors[1].find("b.txt"), std::string::npos);
    EXPECT_EQ(work->changedImages(ws), (std::vector<std::size_t>{0, 1}));
}

TEST_F(OwnYolo, AFolderWithSeveralKindsAsksWhichToOpen)
{
    label(tmp / "labels");
    // A LabelMe file for c.jpg adds a second kind of annotation in the same folder.
    writeTextFile(ws.directory / "c.json",
                  R"({"version":"5.3.1","flags":{},"shapes":[{"label":"cat","points":[[1,2],[30,2],[30,40]],)"
                  R"("shape_type":"polygon"}],"imagePath":"c.jpg","imageData":null,"imageHeight":48,"imageWidth":64})");
    struct Case {
        std::optional<std::size_t> answer;
        std::size_t polygons, rectangles;
    };
    // Answer 0 opens LabelMe (1 polygon), answer 1 opens YOLO (2 + 1 = 3 rectangles), and no
    // answer cancels, leaving no work and nothing loaded.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 3}, Case{std::nullopt, 0, 0}}) {
        Workspace opened = ws;
        FakeUi seen;
        seen.choiceAnswers.push_back(c.answer);
        const auto work = openOwnAnnotations(opened, seen);
        EXPECT_EQ(work.has_value(), c.answer.has_value());
        // One choice is offered: the question, then one entry per kind with its image count.
        EXPECT_EQ(seen.choicesOffered,
                  (std::vector<std::vector<std::string>>{{"Ce dossier tient des annotations de plusieurs sortes. "
                                                          "Ouvrir lesquelles ?",
                                                          "Fichiers LabelMe pour 1 images sur 3",
                                                          "Étiquettes YOLO pour 2 images sur 3"}}));
        std::size_t polygons = 0, rectangles = 0;
        for (std::size_t i = 0; i < opened.images.size(); ++i) {
            polygons += opened.imagesContent[i].polygones.size();
            rectangles += opened.rectangles[i].rectangles.size();
        }
        EXPECT_EQ(polygons, c.polygons);
        EXPECT_EQ(rectangles, c.rectangles);
    }
}

TEST_F(OwnYolo, WorkRestoredAtOpeningStaysAndIsWhatTheSaveWrites)
{
    label(tmp / "labels");
    // A box placed before opening stands for work restored from the recovery file.
    ws.rectangles[1].rectangles.push_back({{4, 4}, {9, 9}, "car"});  // newer work, from the recovery file
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    // Shapes already in the workspace win over the label files: image 0's two boxes from a.txt are
    // not loaded.
    EXPECT_TRUE(ws.rectangles[0].rectangles.empty());
    ASSERT_EQ(ws.rectangles[1].rectangles.size(), 1u);
    // Both images now differ from their files, so the next save writes both.
    EXPECT_EQ(work->changedImages(ws), (std::vector<std::size_t>{0, 1}));
}
