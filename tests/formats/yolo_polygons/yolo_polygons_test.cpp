/*
 * Tests the export and import of polygon annotations as a folder of text files. "classes.txt" maps
 * an index to each class name, and each image gets a text file whose lines hold a class index
 * followed by vertex coordinates as fractions of the image width and height. The fixtures build a
 * workspace over images of known sizes and a scripted interface that records messages, errors,
 * warnings and repaints, and that answers folder questions from a queue. The tests pin the exact
 * text written, with CRLF line ends, and the reports in French (language 0) and English (language
 * 1). They also check that a refused or failed operation leaves the workspace and output folder as
 * they were, and that an export followed by an import gives the same polygons back.
 */
#include "formats/yolo_polygons/yolo_polygons.hpp"

#include "support/case_name.hpp"
#include "text_folder_fixture.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

using Points = std::vector<TPoint>;

// The three sizes turn fractions into pixels in the expectations below: 0.5 of a.jpg is 320 across
// and 240 down, 0.25 of photo.Jpg is 8 and 4, and on the 2 × 2 c.jpeg fractions such as 0.25 fall
// between pixels. The mixed-case extension of photo.Jpg checks that the text file name does not
// depend on the extension's case.
struct YoloPolygons : TextFolderFixture {
    YoloPolygons() : TextFolderFixture({{"a.jpg", 640, 480}, {"photo.Jpg", 32, 16}, {"c.jpeg", 2, 2}}) {}

    // Runs the export into a folder named "yolo_polygons" under out and returns that folder's path
    // for the tests to read; a second run while that folder exists is refused, as a test below
    // shows.
    fs::path exported() { return exportInto(exportYoloPolygons, "yolo_polygons"); }
    Outcome importFrom(const fs::path& folder) { return TextFolderFixture::importFrom(importYoloPolygons, folder); }
};

// Images of 10 × 10 pixels with the names given, outside a TEST_F.
struct NamedImages : TextFolderFixture {
    explicit NamedImages(const std::vector<std::string>& names) : TextFolderFixture(imagesNamed(names)) {}
    // testing::Test declares TestBody pure virtual; the empty body lets a plain TEST build this
    // fixture as an ordinary object, one per case, with the image names that case needs.
    void TestBody() override {}
    using TextFolderFixture::out;

    // Every image is 10 × 10, so a fraction f read back becomes the pixel 10·f, for example 0.5
    // gives 5.
    static std::vector<TestImage> imagesNamed(const std::vector<std::string>& names)
    {
        std::vector<TestImage> images;
        for (const std::string& name : names)
            images.push_back({name, 10, 10});
        return images;
    }
};

}  // namespace

TEST_F(YoloPolygons, ExportWritesClassesAndOneFilePerImage)
{
    // The order of this list gives the indices: road 0, car 1, traffic light 2.
    ws.classesPolygones = {"road", "car", "traffic light"};
    ws.imagesContent[0].polygones = {{{{0, 0}, {320, 0}, {320, 240}}, "traffic light"},
                                     {{{64, 48}, {640, 480}}, "road"}};
    ws.imagesContent[1].polygones = {{{{8, 4}}, "car"}};
    const auto imageBytes = readTextFile(ws.directory / "photo.Jpg");

    const fs::path folder = exported();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Terminé !"});
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(readTextFile(folder / "classes.txt"), "0 road\r\n1 car\r\n2 traffic light\r\n");
    // Worked through a.jpg (640 × 480): traffic light is index 2, (320, 0) is 320/640 = 0.5 and
    // 0/480 = 0, and (320, 240) is 0.5 0.5. The road polygon's (64, 48) is 0.1 0.1 and its corner
    // (640, 480) is 1 1. Lines keep the order the polygons have in the image.
    EXPECT_EQ(readTextFile(folder / "a.txt"), "2 0 0 0.5 0 0.5 0.5\r\n0 0.1 0.1 1 1\r\n");
    // photo.Jpg keeps its name under jpg2txt: its text goes beside it, not over it.
    EXPECT_EQ(readTextFile(folder / "photo.txt"), "1 0.25 0.25\r\n");
    // An image without polygons still gets its file, empty.
    EXPECT_EQ(readTextFile(folder / "c.txt"), "");
    // Four entries: classes.txt and one text file for each of the three images.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
    // The export wrote nothing into out but its own folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    // The image file in the workspace folder is left byte for byte as it was.
    EXPECT_EQ(readTextFile(ws.directory / "photo.Jpg"), imageBytes);
}

TEST_F(YoloPolygons, ExportGivesAClassMissingFromTheListTheNextIndex)
{
    ws.classesPolygones = {"car"};
    // bike is met first in a.jpg and takes index 1, after the listed car; Bus, which matches no
    // listed name, takes 2 when it is met in c.jpeg.
    ws.imagesContent[0].polygones = {{{{0, 0}}, "bike"}, {{{0, 0}}, "car"}};
    ws.imagesContent[2].polygones = {{{{1, 1}}, "bike"}, {{{1, 1}}, "Bus"}};

    const fs::path folder = exported();
    EXPECT_EQ(readTextFile(folder / "classes.txt"), "0 car\r\n1 bike\r\n2 Bus\r\n");
    EXPECT_EQ(readTextFile(folder / "a.txt"), "1 0 0\r\n0 0 0\r\n");
    // c.jpeg is 2 × 2, so the vertex (1, 1) is written as 0.5 0.5.
    EXPECT_EQ(readTextFile(folder / "c.txt"), "1 0.5 0.5\r\n2 0.5 0.5\r\n");
    // The appended classes go only into the written classes.txt; the workspace's own list keeps
    // its single name.
    EXPECT_EQ(ws.classesPolygones, std::vector<std::string>{"car"});
}

TEST_F(YoloPolygons, ExportRefusesAnExistingFolderAndFinishesOnCancel)
{
    // A folder with the export's name already sits under out, holding a file that the export must
    // leave alone.
    fs::create_directory(out / "yolo_polygons");
    writeTextFile(out / "yolo_polygons" / "keep.txt", "mine");
    exported();
    EXPECT_EQ(ui.errors, std::vector<std::string>{
                             "Erreur ! un dossier nommé \"yolo_polygons\" existe dans ce dossier !"});
    // A refusal reports no finished message.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readTextFile(out / "yolo_polygons" / "keep.txt"), "mine");

    ws.langue = 1;
    // A null folder answer makes the folder question come back unanswered; the export then returns
    // Cancelled and still reports that it finished, here in English since langue is 1.
    ui.folderAnswers.push_back(std::nullopt);
    EXPECT_EQ(exportYoloPolygons(ws, ui), Outcome::Cancelled);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Finished !"});
}

// A class read from another tool's file may hold a line break: "classes.txt" would read it back as two.
TEST_F(YoloPolygons, ExportRefusesAClassHoldingALineBreak)
{
    for (const std::string classe : {"two\nlines", "carriage\rreturn"}) {
        ws.imagesContent[0].polygones = {{{{0, 0}, {3, 0}, {3, 3}}, classe}};
        // Errors are cleared on each turn so that each refusal is checked alone.
        ui.errors.clear();
        exported();
        EXPECT_EQ(ui.errors, std::vector<std::string>{"Erreur pendant l'exportation !\rthe class \"" + classe +
                                                      "\" holds a line break: it would read back as two"});
        EXPECT_TRUE(ui.messages.empty());
        // The check runs before anything is written: out stays empty, without even the export
        // folder.
        EXPECT_TRUE(fs::is_empty(out));
    }
}

TEST_F(YoloPolygons, ExportOfAnUnreadableImageWritesNothing)
{
    ws.imagesContent[2].polygones = {{{{1, 1}}, "x"}};
    // The image's bytes are replaced by text, so its size cannot be read.
    writeTextFile(ws.directory / "c.jpeg", "not a jpeg");
    const fs::path folder = exported();
    ASSERT_EQ(ui.errors.size(), 1u);
    // rfind from position 0 matches only at the start, so this checks that the message begins with
    // the export header, a \r and the image's name, and leaves the rest of the message open.
    EXPECT_EQ(ui.errors[0].rfind("Erreur pendant l'exportation !\rc.jpeg: ", 0), 0u) << ui.errors[0];
    EXPECT_TRUE(ui.messages.empty());
    // Failing on one image leaves out empty, with no text file for any image.
    EXPECT_TRUE(fs::is_empty(out));

    // An image without polygons needs no size: the same file does not stop the export.
    ws.imagesContent[2].polygones.clear();
    // This second export is accepted only because the first left out empty; a leftover folder
    // would be refused as shown above.
    exported();
    EXPECT_EQ(readTextFile(folder / "c.txt"), "");
}

TEST(YoloPolygonsNames, ExportRefusesImagesThatWouldShareATextFile)
{
    // Each case gives the image names of a folder and the single refusal expected, each shared
    // text file on its own \r-separated line.
    const struct {
        std::vector<std::string> images;
        const char* refusal;
    } cases[] = {
        {{"a.jpg", "a.png", "a.bmp", "a.tif", "a.webp"},
         "Erreur ! les images \"a.jpg\", \"a.png\", \"a.bmp\", \"a.tif\" et \"a.webp\" donneraient le même fichier "
         "\"a.txt\" !"},
        // Every shared file is named, each on a line of its own.
        {{"a.jpg", "b.jpg", "a.png", "c.jpg", "b.png"},
         "Erreur ! les images \"a.jpg\" et \"a.png\" donneraient le même fichier \"a.txt\" !\r"
         "Erreur ! les images \"b.jpg\" et \"b.png\" donneraient le même fichier \"b.txt\" !"},
        {{"b.jpg", "c.txt.jpg", "c.txt.png"},
         "Erreur ! les images \"c.txt.jpg\" et \"c.txt.png\" donneraient le même fichier \"c.txt.txt\" !"},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each case, so the folders and recorded messages of one case do not
        // carry into the next.
        NamedImages f(c.images);
        // Only the first image has a polygon: in the second case b.jpg and b.png have none and are
        // still refused, since every image gets a text file.
        f.ws.imagesContent[0].polygones = {{{{1, 1}}, "x"}};
        f.ui.folderAnswers.push_back(f.out);
        EXPECT_EQ(exportYoloPolygons(f.ws, f.ui), Outcome::Failed);
        EXPECT_EQ(f.ui.errors, std::vector<std::string>{c.refusal});
        EXPECT_TRUE(f.ui.messages.empty());
        EXPECT_TRUE(fs::is_empty(f.out));
    }
}

TEST(YoloPolygonsNames, ImportReadsTheNamesOfFoldersWrittenByJpg2txt)
{
    NamedImages f({"a.jpg.jpg", "b.jpg", "t.jpg.jpg", "t.txt.jpg"});
    fs::create_directory(f.out / "in");
    writeTextFile(f.out / "in" / "classes.txt", "0 x\r\n");
    writeTextFile(f.out / "in" / "a.txt.txt", "0 0.5 0.5\r\n");  // a.jpg.jpg's file by jpg2txt
    writeTextFile(f.out / "in" / "b.txt", "0 0.1 0.1\r\n");
    writeTextFile(f.out / "in" / "t.txt.txt", "0 0.2 0.2\r\n");  // t.txt.jpg's own file, never t.jpg.jpg's
    f.ui.folderAnswers.push_back(f.out / "in");
    EXPECT_EQ(importYoloPolygons(f.ws, f.ui), Outcome::Done);
    // The counts follow the image order: a.jpg.jpg reads a.txt.txt because no a.jpg.txt exists,
    // b.jpg reads b.txt, t.jpg.jpg gets nothing, and t.txt.jpg reads t.txt.txt.
    const std::vector<std::size_t> counts{1, 1, 0, 1};
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(f.ws.imagesContent[i].polygones.size(), counts[i]) << f.ws.images[i];
    // 0.5 of a 10-pixel side is the pixel 5.
    EXPECT_EQ(f.ws.imagesContent[0].polygones.at(0).points, (Points{{5, 5}}));
}

TEST_F(YoloPolygons, ImportReadsClassesWithSpacesAndKeepsPositionsBetweenPixels)
{
    writeTextFile(out / "classes.txt", "0 road\r\n1 traffic light\r\n");
    // The last line ends with a bare line feed and is read the same as the CRLF lines.
    writeTextFile(out / "a.txt", "1 0 0 0.5 0 0.5 0.5\r\n0 0.1 0.1 1 1\n");
    writeTextFile(out / "c.txt", "0 0.25 0.75 0.75 0.25\r\n");
    // photo.Jpg has a polygon and no text file. The other fields hold annotations of other kinds
    // and a selection, to show what the import resets and what it leaves.
    ws.imagesContent[1].polygones = {{{{5, 5}}, "old"}};
    ws.pointsImages[0].points = {{{1, 1}, "p", 0}};
    ws.rectangles[0].rectangles = {{{0, 0}, {1, 1}, "r"}};
    ws.classesPoints = {"p"};
    ws.polygoneSelected = 1;

    EXPECT_EQ(importFrom(out), Outcome::Done);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(ui.warnings.empty());
    // One repaint after the import; the report counts the polygons added over all files, 2 from
    // a.txt and 1 from c.txt.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 3 polygone(s)"});
    EXPECT_EQ(ui.repaints, 1);
    // The class list becomes exactly the names read from classes.txt, in file order.
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"road", "traffic light"}));
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 2u);
    // The class index 1 maps to the second line of classes.txt.
    EXPECT_EQ(ws.imagesContent[0].polygones[0].classe, "traffic light");
    EXPECT_EQ(ws.imagesContent[0].polygones[0].points, (Points{{0, 0}, {320, 0}, {320, 240}}));
    EXPECT_EQ(ws.imagesContent[0].polygones[1].points, (Points{{64, 48}, {640, 480}}));
    // No text file: the image has no polygon afterwards.
    EXPECT_TRUE(ws.imagesContent[1].polygones.empty());
    // 0.25 and 0.75 of 2 pixels are 0.5 and 1.5: kept, as no whole pixel is written so. 0.1 of 640
    // (64.00000000000001 in doubles) is the pixel 64, which our export writes as 0.1.
    ASSERT_EQ(ws.imagesContent[2].polygones.size(), 1u);
    EXPECT_EQ(ws.imagesContent[2].polygones[0].points, (Points{{0.5, 1.5}, {1.5, 0.5}}));
    EXPECT_EQ(ws.pointsImages[0].points.size(), 1u);
    EXPECT_EQ(ws.rectangles[0].rectangles.size(), 1u);
    EXPECT_EQ(ws.classesPoints, std::vector<std::string>{"p"});
    // Points, rectangles and point classes are untouched, while the polygon selection is cleared
    // to -1.
    EXPECT_EQ(ws.polygoneSelected, -1);

    // A second import of the same folder replaces rather than adds: a.jpg still has 2 polygons,
    // not 4.
    importFrom(out);
    EXPECT_EQ(ws.imagesContent[0].polygones.size(), 2u);
}

TEST_F(YoloPolygons, ImportWithoutClassesFileNamesClassesByIndex)
{
    // Class 3 has no name to look up; without classes.txt any index is taken.
    writeTextFile(out / "a.txt", "0 0 0\r\n3 0.5 0.5\r\n");
    writeTextFile(out / "photo.txt", "1 1 1\r\n");
    ws.classesPolygones = {"old"};
    importFrom(out);
    // With no classes.txt the class list is emptied, not filled with the generated names.
    EXPECT_TRUE(ws.classesPolygones.empty());
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 2u);
    ASSERT_EQ(ws.imagesContent[1].polygones.size(), 1u);
    EXPECT_EQ(ws.imagesContent[0].polygones[0].classe, "classe_0");
    EXPECT_EQ(ws.imagesContent[0].polygones[1].classe, "classe_3");
    // 0.5 0.5 on a.jpg (640 × 480) is (320, 240); 1 1 on photo.Jpg (32 × 16) is its far corner
    // (32, 16).
    EXPECT_EQ(ws.imagesContent[0].polygones[1].points, (Points{{320, 240}}));
    EXPECT_EQ(ws.imagesContent[1].polygones[0].points, (Points{{32, 16}}));
}

TEST_F(YoloPolygons, ImportReadsTheEncodingsOfOtherTools)
{
    writeTextFile(out / "classes.txt", "0 v\xE9lo\r\n");                // Windows-1252
    writeTextFile(out / "a.txt", "\xEF\xBB\xBF" "0 0.5 0.5\r\n");      // UTF-8 with a byte-order mark
    // The length 12 is given because the bytes hold nulls, which would end a plain C string early.
    writeTextFile(out / "photo.txt", std::string("\xFF\xFE" "0\0 \0" "1\0 \0" "1\0", 12));  // UTF-16
    importFrom(out);
    // Each encoding is recognised without a warning.
    EXPECT_TRUE(ui.warnings.empty());
    // The class name comes out as UTF-8 text.
    EXPECT_EQ(ws.classesPolygones, std::vector<std::string>{"vélo"});
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 1u);
    EXPECT_EQ(ws.imagesContent[0].polygones[0].points, (Points{{320, 240}}));
    ASSERT_EQ(ws.imagesContent[1].polygones.size(), 1u);
    EXPECT_EQ(ws.imagesContent[1].polygones[0].points, (Points{{32, 16}}));
}

TEST_F(YoloPolygons, BadLinesAreSkippedAndReportedTogether)
{
    writeTextFile(out / "classes.txt", "0 a\r\n1 b\r\n");
    // Ten lines: the first and the last are valid, and each of the eight between them breaks one
    // rule.
    writeTextFile(out / "a.txt",
                  "1 0.5 0.5\r\n"
                  "1 0.5 0.5 \r\n"
                  "1 0.5  0.5\r\n"
                  "1\r\n"
                  "\r\n"
                  "2 0 0\r\n"
                  "x 0 0\r\n"
                  "0 0 abc\r\n"
                  "0 0 0 0.5\r\n"
                  "0 1 1\r\n");
    importFrom(out);
    // Bad lines give warnings, not errors: the import goes on and keeps the valid lines.
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 2 polygone(s)\rLaissé de côté :\r"
                                                    "  8 ligne(s) en erreur (voir les avertissements)"});
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 2u);
    // Both valid lines survive: class b at (320, 240) and class a at the far corner (640, 480).
    EXPECT_EQ(ws.imagesContent[0].polygones[0].points, (Points{{320, 240}}));
    EXPECT_EQ(ws.imagesContent[0].polygones[1].points, (Points{{640, 480}}));
    // Each warning quotes the line and the file name, then gives a reason after a \r; for the
    // empty line the quoted text is itself empty.
    const std::string prefix = "Error at line \"";
    const std::string file = "\" of file \"a.txt\" \r";
    // All eight reasons arrive as one group in line order. A trailing or doubled space leaves an
    // empty field, "2" is past the two classes, and an odd count of numbers leaves a coordinate
    // missing.
    EXPECT_EQ(ui.warnings, (std::vector<std::vector<std::string>>{{
                               prefix + "1 0.5 0.5 " + file + "\"\" is not a valid floating point value",
                               prefix + "1 0.5  0.5" + file + "\"\" is not a valid floating point value",
                               prefix + "1" + file + "the line holds a class and no vertex",
                               prefix + file + "the line is empty",
                               prefix + "2 0 0" + file + "\"2\" is not the index of a line of \"classes.txt\"",
                               prefix + "x 0 0" + file + "\"x\" is not a valid integer value",
                               prefix + "0 0 abc" + file + "\"abc\" is not a valid floating point value",
                               prefix + "0 0 0 0.5" + file + "a coordinate is missing",
                           }}));
}

namespace {

// One foreign label folder: the files to write, where to import from, and what the import must
// yield.
struct OtherToolCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;  // path under `out`, content
    std::string labelFolder;                                  // under `out`
    std::vector<std::string> classes;
    Points firstPolygon;  // of a.jpg
    std::string report;   // "{out}" stands for the folder `out`
};

// Parameterised over the cases below, reusing the image sizes of the YoloPolygons fixture.
struct YoloPolygonsFromOtherTools : YoloPolygons, testing::WithParamInterface<OtherToolCase> {};

}  // namespace

TEST_P(YoloPolygonsFromOtherTools, ClassNamesRingsAndReport)
{
    // Each file's folders are made first, since some cases nest the labels two levels down.
    for (const auto& [path, content] : GetParam().files) {
        fs::create_directories((out / path).parent_path());
        writeTextFile(out / path, content);
    }
    // English, to match the reports written in the cases.
    ws.langue = 1;
    importFrom(out / GetParam().labelFolder);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(ws.classesPolygones, GetParam().classes);
    ASSERT_FALSE(ws.imagesContent[0].polygones.empty());
    EXPECT_EQ(ws.imagesContent[0].polygones[0].points, GetParam().firstPolygon);
    std::string report = GetParam().report;
    // Only the first "{out}" is replaced, by the absolute, normalised path as the report prints
    // it.
    if (const auto at = report.find("{out}"); at != std::string::npos)
        report.replace(at, 5, fs::absolute(out).lexically_normal().string());
    EXPECT_EQ(ui.messages, std::vector<std::string>{report});

    // Through our own folder and back: the same polygons and classes.
    const auto saved = annotationState(ws);
    const fs::path folder = exportInto(exportYoloPolygons, "yolo_polygons");
    importFrom(folder);
    EXPECT_EQ(annotationState(ws), saved);
}

// The ring repeats its first vertex at the end. Read on a.jpg, 0.5 0 is (320, 0) and 0.5 0.5 is
// (320, 240), and the repeated (0, 0) is dropped, leaving the three vertices of closedRing.
const std::string closedLine = "1 0 0 0.5 0 0.5 0.5 0 0\r\n";
const Points closedRing{{0, 0}, {320, 0}, {320, 240}};

// The cases are: names alone, one per line; a description two folders up with an index map, where
// the missing index 1 becomes "classe_1" and a broken description in the labels folder is passed
// over with no warning; a list beside the labels, with its quotes removed; classes.txt chosen over
// a description; and text files named after no image, counted and named in the report, while the
// empty one and the non-text file are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, YoloPolygonsFromOtherTools,
    testing::Values(
        OtherToolCase{"plain class list and a closed ring",
                      {{"classes.txt", "person\r\nbicycle with space\r\n"}, {"a.txt", closedLine}},
                      "",
                      {"person", "bicycle with space"},
                      closedRing,
                      "Imported!\rAdded: 1 polygon(s)"},
        OtherToolCase{"names as an index map in the grandparent's description",
                      {{"data.yaml", "path: .\ntrain: images/train\nnames:\n  0: person\n  2: car\n"},
                       {"labels/other.yaml", "names: [broken\n"},
                       {"labels/train/a.txt", closedLine + "2 0.5 0.5 1 1 0.5 1\r\n"}},
                      "labels/train",
                      {"person", "classe_1", "car"},
                      closedRing,
                      "Imported!\rAdded: 2 polygon(s)\rClass names read from \"{out}/data.yaml\""},
        OtherToolCase{"names as a list beside the labels",
                      {{"labels/dataset.yml", "nc: 2\nnames: ['a b', \"c\"]\n"}, {"labels/a.txt", closedLine}},
                      "labels",
                      {"a b", "c"},
                      closedRing,
                      "Imported!\rAdded: 1 polygon(s)\rClass names read from \"{out}/labels/dataset.yml\""},
        OtherToolCase{"a classes file wins over a description",
                      {{"data.yaml", "names: [x, y]\n"}, {"classes.txt", "0 p\r\n1 q\r\n"}, {"a.txt", closedLine}},
                      "",
                      {"p", "q"},
                      closedRing,
                      "Imported!\rAdded: 1 polygon(s)"},
        OtherToolCase{"files named after no image are counted",
                      {{"classes.txt", "p\nq\n"}, {"a.txt", closedLine}, {"frame_001.txt", closedLine},
                       {"empty.txt", ""}, {"notes.md", "x"}},
                      "",
                      {"p", "q"},
                      closedRing,
                      "Imported!\rAdded: 1 polygon(s)\rLeft out:\r"
                      "  1 file(s) named after no image of the folder (\"frame_001.txt\")"}),
    CaseName{});

TEST_F(YoloPolygons, AnImportThatFailsChangesNothing)
{
    writeTextFile(out / "classes.txt", "0 new\r\n");
    writeTextFile(out / "a.txt", "0 0 0\r\n");
    writeTextFile(out / "c.txt", "0 0 0\r\n");
    // c.jpeg is broken and has a text file, so its size is needed and cannot be read.
    writeTextFile(ws.directory / "c.jpeg", "broken");
    ws.imagesContent[0].polygones = {{{{7, 7}}, "kept"}};
    ws.imagesContent[1].polygones = {{{{8, 8}}, "kept"}};
    ws.classesPolygones = {"kept"};
    const auto before = annotationState(ws);

    // The import fails even though a.txt could be read. a.jpg and photo.Jpg keep their polygons
    // and the class list stays, so the import applies all files or none.
    EXPECT_EQ(importFrom(out), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].rfind("Error during import !c.jpeg: ", 0), 0u) << ui.errors[0];
    EXPECT_TRUE(ui.messages.empty());
    // No repaint, since nothing changed.
    EXPECT_EQ(ui.repaints, 0);
    EXPECT_EQ(annotationState(ws), before);
}

TEST_F(YoloPolygons, ImportNeedsImagesAndStopsSilentlyOnCancel)
{
    // The folder named in dir_images.txt under tmp is offered as the dialog's preset, as
    // folderPresets records.
    writeTextFile(tmp / "dir_images.txt", "/last/folder\r\n");
    ui.folderAnswers.push_back(std::nullopt);
    ws.imagesContent[0].polygones = {{{{7, 7}}, "kept"}};
    EXPECT_EQ(importYoloPolygons(ws, ui), Outcome::Cancelled);
    EXPECT_EQ(ui.folderPresets, std::vector<fs::path>{"/last/folder"});
    // A cancel shows nothing and keeps the polygons.
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(ws.imagesContent[0].polygones.size(), 1u);

    // A workspace with no images is refused with an error.
    Workspace none;
    none.langue = 1;
    importYoloPolygons(none, ui);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! No image opened!"});
}

TEST_F(YoloPolygons, RoundTripGivesThePolygonsBack)
{
    ws.classesPolygones = {"a b", "c"};
    // Integer vertices anywhere in the image, the edge pixels 639 and 479 included, and a class
    // name holding a space.
    ws.imagesContent[0].polygones = {{{{0, 0}, {639, 1}, {333, 479}, {17, 250}}, "c"},
                                     {{{1, 2}, {3, 4}, {5, 6}}, "a b"}};
    ws.imagesContent[1].polygones = {{{{31, 15}, {0, 7}, {13, 0}}, "a b"}};
    const Workspace before = ws;
    const fs::path folder = exported();
    // With the polygons and classes cleared, the import is the only source of what is compared.
    for (auto& image : ws.imagesContent)
        image.polygones.clear();
    ws.classesPolygones.clear();

    importFrom(folder);
    EXPECT_EQ(ws.classesPolygones, before.classesPolygones);
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        ASSERT_EQ(ws.imagesContent[i].polygones.size(), before.imagesContent[i].polygones.size());
        for (std::size_t k = 0; k < ws.imagesContent[i].polygones.size(); ++k) {
            // Vertices are compared in order, and classes are compared for each polygon, in the
            // same order as before.
            EXPECT_EQ(ws.imagesContent[i].polygones[k].points, before.imagesContent[i].polygones[k].points);
            EXPECT_EQ(ws.imagesContent[i].polygones[k].classe, before.imagesContent[i].polygones[k].classe);
        }
    }
}
