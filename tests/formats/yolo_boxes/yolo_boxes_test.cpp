/*
 * Tests the YOLO box text format. Export writes a classes.txt and one text file per image, with
 * each rectangle as a class index followed by its centre and size divided by the image's width and
 * height. Import reads such a folder back into rectangles. The fixture provides a.jpg at 640 x 480
 * and b.JPG at 33 x 17. Box reduces rectangles to corners and class, so whole lists can be
 * compared and printed on failure.
 */
#include "formats/yolo_boxes/yolo_boxes.hpp"

#include "text_folder_fixture.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Only the fields the tests compare; the defaulted == lets EXPECT_EQ compare vectors of boxes.
struct Box {
    TPoint topleft;
    TPoint bottomright;
    std::string classe;
    friend bool operator==(const Box&, const Box&) = default;
};

std::vector<Box> boxes(const std::vector<trectangle>& rectangles)
{
    std::vector<Box> out;
    for (const trectangle& r : rectangles)
        out.push_back({r.topleft, r.bottomright, r.classe});
    return out;
}

// gtest finds this by argument-dependent lookup when it prints a Box in a failure message.
void PrintTo(const Box& b, std::ostream* os)
{
    *os << "(" << b.topleft.X << "," << b.topleft.Y << ")-(" << b.bottomright.X << "," << b.bottomright.Y << ") "
        << b.classe;
}

struct YoloBoxes : TextFolderFixture {
    YoloBoxes() : TextFolderFixture({{"a.jpg", 640, 480}, {"b.JPG", 33, 17}}) {}

    // Runs exportYoloBoxes into a folder named masks_rectangles and returns its path.
    fs::path exported() { return exportInto(exportYoloBoxes, "masks_rectangles"); }
    Outcome importFrom(const fs::path& folder) { return TextFolderFixture::importFrom(importYoloBoxes, folder); }
};

}  // namespace

TEST_F(YoloBoxes, ExportWritesCentreAndSizeNormalised)
{
    ws.classesrectangles = {"sign", "light"};
    // On a.jpg (640 x 480), (10, 20)-(29, 59) covers 20 x 40 whole pixels centred on (20, 40): 20
    // / 640 = 0.03125 and 40 / 480 = 0.0833..., as the a.txt line expects. The full image gives
    // 0.5 0.5 1 1.
    ws.rectangles[0].rectangles = {{{10, 20}, {29, 59}, "sign"}, {{0, 0}, {639, 479}, "light"}};
    // On b.JPG (33 x 17), the single pixel at (3, 3) has centre 3.5, giving 3.5 / 33 and 3.5 / 17,
    // and size 1 / 33 and 1 / 17. Its class is not in the list, so it takes the next index, 2.
    ws.rectangles[1].rectangles = {{{3, 3}, {3, 3}, "new"}};
    // A polygon, which the box export writes to none of the files.
    ws.imagesContent[0].polygones = {{{{1, 1}}, "not exported"}};

    const fs::path folder = exported();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Terminé !"});
    // Lines end with CR LF, and the class missing from the list is written here as well.
    EXPECT_EQ(readTextFile(folder / "classes.txt"), "0 sign\r\n1 light\r\n2 new\r\n");
    EXPECT_EQ(readTextFile(folder / "a.txt"),
              "0 0.03125 0.0833333333333333 0.03125 0.0833333333333333\r\n1 0.5 0.5 1 1\r\n");
    EXPECT_EQ(readTextFile(folder / "b.txt"),
              "2 0.106060606060606 0.205882352941176 0.0303030303030303 0.0588235294117647\r\n");
    // The export adds "new" only to its classes.txt, not to the workspace's list.
    EXPECT_EQ(ws.classesrectangles, (std::vector<std::string>{"sign", "light"}));
}

TEST_F(YoloBoxes, ExportRefusesAnExistingFolderAndFinishesOnCancel)
{
    fs::create_directory(out / "masks_rectangles");
    // Language 1 gives the English texts checked below; the other tests see French.
    ws.langue = 1;
    exported();
    EXPECT_EQ(ui.errors,
              std::vector<std::string>{"Error ! a folder called \"masks_rectangles\" exists in this folder !"});
    EXPECT_TRUE(ui.messages.empty());
    // The refusal writes nothing into the existing folder.
    EXPECT_TRUE(fs::is_empty(out / "masks_rectangles"));

    // A null folder answer still ends with the finished message.
    ui.folderAnswers.push_back(std::nullopt);
    exportYoloBoxes(ws, ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Finished !"});
}

TEST_F(YoloBoxes, ImportGivesBackTheExportedRectangle)
{
    writeTextFile(out / "classes.txt", "0 sign\r\n1 traffic light\r\n");
    // Fields past the fifth, here 0.9 and extra, are ignored; a class name is the rest of its
    // line, spaces included.
    writeTextFile(out / "a.txt", "0 0.03125 0.0833333333333333 0.03125 0.0833333333333333\r\n"
                                 "1 0.5 0.5 1 1 0.9 extra\r\n");
    // b.JPG has no text file, yet the test expects its rectangle to be gone after the import.
    ws.rectangles[1].rectangles = {{{0, 0}, {1, 1}, "dropped"}};
    ws.imagesContent[0].polygones = {{{{1, 1}}, "kept"}};
    ws.classesPolygones = {"kept"};
    // The import resets this selection to -1.
    ws.rectangleselected = 0;

    importFrom(out);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 2 rectangle(s)"});
    EXPECT_EQ(boxes(ws.rectangles[0].rectangles),
              (std::vector<Box>{{{10, 20}, {29, 59}, "sign"}, {{0, 0}, {639, 479}, "traffic light"}}));
    EXPECT_TRUE(ws.rectangles[1].rectangles.empty());
    EXPECT_EQ(ws.classesrectangles, (std::vector<std::string>{"sign", "traffic light"}));
    EXPECT_EQ(ws.imagesContent[0].polygones.size(), 1u);
    EXPECT_EQ(ws.classesPolygones, std::vector<std::string>{"kept"});
    EXPECT_EQ(ws.rectangleselected, -1);

    // A second import of the same folder leaves two rectangles, not four, so the import replaces
    // rather than appends.
    importFrom(out);
    EXPECT_EQ(ws.rectangles[0].rectangles.size(), 2u);
}

TEST_F(YoloBoxes, ImportKeepsEdgesBetweenPixelsAndAtLeastOnePixel)
{
    // On 4 pixels: a box of 2 centred on 1 spans edges 0 and 2, so its last pixel inside is 1: whole
    // pixels, as our export writes them. A box of 1 centred on 1 and 3 has its edges between pixels
    // (0.5 and 1.5, 2.5 and 3.5): no whole box writes that line, so the edges are kept as they are.
    addImage("s.jpg", 4, 4);
    // The third line has centre (2, 2) and size 0, and still becomes the single pixel (2, 2).
    writeTextFile(out / "s.txt", "7 0.25 0.5 0.5 0.5\r\n7 0.25 0.75 0.25 0.25\r\n7 0.5 0.5 0 0\r\n");
    importFrom(out);
    EXPECT_EQ(boxes(ws.rectangles[2].rectangles), (std::vector<Box>{{{0, 1}, {1, 2}, "classe_7"},
                                                                    {{0.5, 2.5}, {0.5, 2.5}, "classe_7"},
                                                                    {{2, 2}, {2, 2}, "classe_7"}}));
    // With no classes.txt, index 7 becomes the name classe_7 and the class list stays empty.
    EXPECT_TRUE(ws.classesrectangles.empty());
}

TEST_F(YoloBoxes, BadLinesAreSkippedAndReportedTogether)
{
    writeTextFile(out / "classes.txt", "0 a\r\n");
    // Five bad lines and one good one; the empty line and the doubled space each get a message of
    // their own.
    writeTextFile(out / "b.txt", "0 0.5 0.5 0.5\r\n"
                                 "\r\n"
                                 "1 0.5 0.5 0.5 0.5\r\n"
                                 "0 0.5 0.5 0.5 x\r\n"
                                 "0 0.5 0.5  0.5\r\n"
                                 "0 0 0 1 1\r\n");
    importFrom(out);
    ASSERT_EQ(ws.rectangles[1].rectangles.size(), 1u);
    // The whole picture (33 x 17) centred on its corner: edges between pixels.
    EXPECT_EQ(boxes(ws.rectangles[1].rectangles), (std::vector<Box>{{{-16.5, -8.5}, {15.5, 7.5}, "a"}}));
    const std::string prefix = "Error at line \"";
    const std::string file = "\" of file \"b.txt\" \r";
    EXPECT_EQ(ui.warnings, (std::vector<std::vector<std::string>>{{
                               prefix + "0 0.5 0.5 0.5" + file + "the line has fewer than five fields",
                               prefix + file + "the line is empty",
                               prefix + "1 0.5 0.5 0.5 0.5" + file + "\"1\" is not the index of a line of \"classes.txt\"",
                               prefix + "0 0.5 0.5 0.5 x" + file + "\"x\" is not a valid floating point value",
                               prefix + "0 0.5 0.5  0.5" + file + "\"\" is not a valid floating point value",
                           }}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Importé !\rAjouté : 1 rectangle(s)\rLaissé de côté :\r"
                                                    "  5 ligne(s) en erreur (voir les avertissements)"});
}

TEST_F(YoloBoxes, AnImportThatFailsChangesNothing)
{
    writeTextFile(out / "classes.txt", "0 new\r\n");
    writeTextFile(out / "a.txt", "0 0.5 0.5 0.5 0.5\r\n");
    writeTextFile(out / "b.txt", "0 0.5 0.5 0.5 0.5\r\n");
    // An empty file under b.JPG's name makes the import fail on that image, even though both text
    // files are well formed.
    writeTextFile(ws.directory / "b.JPG", "");
    ws.rectangles[0].rectangles = {{{1, 1}, {2, 2}, "kept"}};
    ws.rectangles[1].rectangles = {{{1, 1}, {2, 2}, "kept"}};
    ws.classesrectangles = {"kept"};
    const auto before = annotationState(ws);

    EXPECT_EQ(importFrom(out), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].rfind("Error during import !b.JPG: ", 0), 0u) << ui.errors[0];
    EXPECT_TRUE(ui.messages.empty());
    // Nothing changes, a.jpg's rectangle included, even though a.txt on its own would have
    // imported.
    EXPECT_EQ(annotationState(ws), before);

    Workspace none;
    // A workspace with no image is refused with an error of its own.
    importYoloBoxes(none, ui);
    EXPECT_EQ(ui.errors.back(), "Erreur ! Aucune image d'ouverte !");
}

TEST_F(YoloBoxes, RoundTripGivesTheRectanglesBack)
{
    ws.classesrectangles = {"x y", "z"};
    // Class names with a space, a one-pixel box and boxes at or near the borders must all come
    // back exactly through the printed decimals.
    ws.rectangles[0].rectangles = {{{10, 20}, {29, 59}, "z"}, {{0, 0}, {0, 0}, "x y"}, {{1, 3}, {638, 477}, "z"}};
    ws.rectangles[1].rectangles = {{{5, 1}, {32, 16}, "x y"}, {{0, 0}, {1, 1}, "z"}};
    const std::vector<Box> first = boxes(ws.rectangles[0].rectangles);
    const std::vector<Box> second = boxes(ws.rectangles[1].rectangles);
    const fs::path folder = exported();

    importFrom(folder);
    EXPECT_EQ(boxes(ws.rectangles[0].rectangles), first);
    EXPECT_EQ(boxes(ws.rectangles[1].rectangles), second);
    EXPECT_EQ(ws.classesrectangles, (std::vector<std::string>{"x y", "z"}));
}
