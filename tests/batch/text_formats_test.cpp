// tracewell-batch with the text formats and the subset subcommand, run as a program.
#include "formats/json/compact_json.hpp"
#include "formats/json/json_reader.hpp"
#include "support/case_name.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// As LabelMe 5 writes it: polygon and rectangle shapes, a point, and the picture inline.
const std::string labelMeFile = R"({
  "version": "5.4.1",
  "flags": {},
  "shapes": [
    {"label": "cat", "points": [[10.0, 8.5], [40.25, 8.5], [40.25, 30.0], [10.0, 30.0]], "group_id": null,
     "description": "", "shape_type": "polygon", "flags": {}, "mask": null},
    {"label": "sign", "points": [[50.0, 40.0], [20.0, 5.0]], "group_id": null, "description": "",
     "shape_type": "rectangle", "flags": {}, "mask": null},
    {"label": "eye", "points": [[3.0, 4.0]], "group_id": null, "description": "", "shape_type": "point",
     "flags": {}, "mask": null}
  ],
  "imagePath": "a.jpg",
  "imageData": "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0aHBwgJC4n",
  "imageHeight": 48,
  "imageWidth": 64
}
)";

// Two 64x48 JPEGs, one LabelMe file for a.jpg, and the folders "out", "again" and "other" made
// beforehand; b.jpg has no annotation.
struct BatchTextFormats : testing::Test {
    TempDir tmp;

    void SetUp() override
    {
        fs::create_directory(tmp / "images");
        writeBytes(tmp / "images" / "a.jpg", jpegBytes(markedPicture(64, 48, 0, 0)));
        writeBytes(tmp / "images" / "b.jpg", jpegBytes(markedPicture(64, 48, 0, 0)));
        fs::create_directory(tmp / "labelme");
        writeTextFile(tmp / "labelme" / "a.json", labelMeFile);
        // The folders the exports write into, as a folder dialog would pick them.
        for (const char* name : {"out", "again", "other"})
            fs::create_directory(tmp / name);
    }

    // The arguments are passed as they are, subcommand first, with the temporary folder as the
    // working folder.
    ProgramResult batch(const std::vector<std::string>& args) { return runProgram("tracewell-batch", args, tmp.path()); }
};

}  // namespace

TEST_F(BatchTextFormats, LabelMeToYoloAndBack)
{
    // LabelMe to YOLO polygons: only the polygon goes out, so classes.txt lists cat alone, even
    // though the point and the rectangle were read.
    const auto r = batch({"convert", "images", "--from", "labelme", "labelme", "--to", "yolo-polygons", "out"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "Imported!\nAdded: 1 polygon(s), 1 point(s), 1 rectangle(s)\nKept as read, to be written back by the same format: the other fields of 1 file(s)\nFinished !\n");
    const fs::path folder = tmp / "out" / "yolo_polygons";
    // The a.txt line below divides x by the width 64 and y by the height 48: 10/64 = 0.15625,
    // 8.5/48 = 0.177083333333333, 40.25/64 = 0.62890625, 30/48 = 0.625.
    EXPECT_EQ(readTextFile(folder / "classes.txt"), "0 cat\r\n");
    // 8.5 and 40.25 keep their fractions.
    EXPECT_EQ(readTextFile(folder / "a.txt"),
              "0 0.15625 0.177083333333333 0.62890625 0.177083333333333 0.62890625 0.625 0.15625 0.625\r\n");
    // b.jpg has no shape, but it still gets a label file, an empty one.
    EXPECT_EQ(readTextFile(folder / "b.txt"), "");

    // The rectangle, its corners in any order, is a box of the workspace: (20, 5) to (50, 40).
    const auto boxes = batch({"convert", "images", "--from", "labelme", "labelme", "--to", "yolo-boxes", "out"});
    ASSERT_EQ(boxes.exitStatus, 0) << boxes.err;
    EXPECT_EQ(readTextFile(tmp / "out" / "masks_rectangles" / "classes.txt"), "0 sign\r\n");
    // The box counts whole pixels from 20 to 50 and from 5 to 40: width 31 and height 36; centre x
    // = 20 + 15.5 = 35.5, and 35.5/64 = 0.5546875; centre y = 5 + 18 = 23, and 23/48 =
    // 0.479166666666667; 31/64 = 0.484375 and 36/48 = 0.75.
    EXPECT_EQ(readTextFile(tmp / "out" / "masks_rectangles" / "a.txt"), "0 0.5546875 0.479166666666667 0.484375 0.75\r\n");

    // Back through the YOLO folder and out again: the same files.
    const auto again = batch({"convert", "images", "--from", "yolo-polygons", "out/yolo_polygons", "--to",
                              "yolo-polygons", "again", "--lang", "fr"});
    // The French run reports only the polygon: no "kept as read" line appears for a YOLO import.
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(again.out, "Importé !\nAjouté : 1 polygone(s)\nTerminé !\n");
    for (const char* name : {"classes.txt", "a.txt", "b.txt"})
        EXPECT_EQ(readTextFile(tmp / "again" / "yolo_polygons" / name), readTextFile(folder / name)) << name;
}

TEST_F(BatchTextFormats, YoloBoxesFromAnotherToolComeBackTheSame)
{
    // Six decimals, as common YOLO tools write them; no classes file. The numbers come back as written.
    fs::create_directory(tmp / "boxes");
    // Class ids 0 and 3 with no classes.txt: the export renumbers them 0 and 1, names them
    // classe_0 and classe_3, and writes 0.333333 as it was read.
    writeTextFile(tmp / "boxes" / "a.txt", "0 0.5 0.5 0.25 0.333333\n3 0.109375 0.8125 0.09375 0.125\n");
    const auto r = batch({"convert", "images", "--from", "yolo-boxes", "boxes", "--to", "yolo-boxes", "out"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "Imported!\nAdded: 2 rectangle(s)\nFinished !\n");
    const fs::path folder = tmp / "out" / "masks_rectangles";
    EXPECT_EQ(readTextFile(folder / "classes.txt"), "0 classe_0\r\n1 classe_3\r\n");
    EXPECT_EQ(readTextFile(folder / "a.txt"), "0 0.5 0.5 0.25 0.333333\r\n1 0.109375 0.8125 0.09375 0.125\r\n");

    // Reading the export back and writing it again gives the same three files, including b.txt,
    // which is empty.
    const auto again = batch({"convert", "images", "--from", "yolo-boxes", "out/masks_rectangles", "--to",
                              "yolo-boxes", "again"});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    for (const char* name : {"classes.txt", "a.txt", "b.txt"})
        EXPECT_EQ(readTextFile(tmp / "again" / "masks_rectangles" / name), readTextFile(folder / name)) << name;
}

TEST_F(BatchTextFormats, BadLinesAreWarningsAndAnExistingFolderFails)
{
    fs::create_directory(tmp / "yolo");
    // "0 0.5" lacks a coordinate and is left out with a warning; "0 0.5 0.5", a single point,
    // still counts as a polygon.
    writeTextFile(tmp / "yolo" / "a.txt", "0 0.5\n0 0.5 0.5\n");
    // A yolo_polygons folder already in the target makes the export fail after the import, with
    // status 1.
    fs::create_directory(tmp / "out" / "yolo_polygons");
    const auto r = batch({"convert", "images", "--from", "yolo-polygons", "yolo", "--to", "yolo-polygons", "out"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.out, "Imported!\nAdded: 1 polygon(s)\nLeft out:\n  1 line(s) with an error (see the warnings)\n");
    EXPECT_EQ(r.err, "Error at line \"0 0.5\" of file \"a.txt\" \na coordinate is missing\n"
                     "Error ! a folder called \"yolo_polygons\" exists in this folder !\n");
}

TEST_F(BatchTextFormats, AMissingTargetFolderIsMadeForTheFolderExports)
{
    // "new" does not exist; the export makes new/boxes and its masks_rectangles folder.
    const auto yolo = batch({"convert", "images", "--from", "labelme", "labelme", "--to", "yolo-boxes", "new/boxes"});
    ASSERT_EQ(yolo.exitStatus, 0) << yolo.err;
    EXPECT_TRUE(fs::exists(tmp / "new" / "boxes" / "masks_rectangles" / "a.txt"));
    const auto subset = batch({"subset", "images", "--without-points", "--to", "new/subset"});
    ASSERT_EQ(subset.exitStatus, 0) << subset.err;
    EXPECT_TRUE(fs::exists(tmp / "new" / "subset" / "images" / "b.jpg"));

    // "file" is a plain file, so no folder can be made under it.
    writeTextFile(tmp / "file", "x");
    const auto blocked = batch({"subset", "images", "--without-points", "--to", "file/subset"});
    EXPECT_EQ(blocked.exitStatus, 1);
    // The message quotes the path as it was given on the command line.
    EXPECT_EQ(blocked.err, "Error ! impossible to create the folder \"file/subset\" for processing !\n");
}

TEST_F(BatchTextFormats, AnImportThatAddsNothingOfWhatItReadFails)
{
    // LabelMe files named after other pictures: nothing comes in, and the run stops there.
    fs::create_directory(tmp / "elsewhere");
    // The LabelMe file is named after no picture of the folder, so the import adds nothing.
    writeTextFile(tmp / "elsewhere" / "IMG_0001.json", labelMeFile);
    const auto r = batch({"convert", "images", "--from", "labelme", "elsewhere", "--to", "via", "out.json"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.out, "Left out:\n  1 file(s) named after no image of the folder (\"IMG_0001.json\")\n");
    EXPECT_EQ(r.err, "Error ! nothing was imported: everything read was left out.\n");
    // Nothing is written when the import adds nothing.
    EXPECT_FALSE(fs::exists(tmp / "out.json"));

    // A COCO file whose annotations all lack "iscrowd".
    writeTextFile(tmp / "crowd.json", "{\"images\":[{\"id\":1,\"file_name\":\"a.jpg\"}],\"categories\":[{\"id\":1,"
                                      "\"name\":\"people\"}],\"annotations\":[{\"image_id\":1,\"category_id\":1,"
                                      "\"segmentation\":{\"counts\":[5,3,3064],\"size\":[48,64]}}]}");
    // This run has no --to, and it still ends with status 1 and the import message.
    const auto crowd = batch({"convert", "images", "--from", "coco", "crowd.json", "--lang", "fr"});
    EXPECT_EQ(crowd.exitStatus, 1);
    EXPECT_EQ(crowd.out, "Laissé de côté :\n  1 annotation(s) sans \"iscrowd\"\n");
    EXPECT_EQ(crowd.err, "Erreur ! rien n'a été importé : tout ce qui a été lu a été laissé de côté.\n");
}

// A correction pass on another tool's files hands back what it was given: the same JSON value.
TEST_F(BatchTextFormats, LabelMeToLabelMeGivesBackTheSameFiles)
{
    // Reading LabelMe and writing LabelMe keeps the fields that were read.
    const auto r = batch({"convert", "images", "--from", "labelme", "labelme", "--to", "labelme", "out"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "Imported!\nAdded: 1 polygon(s), 1 point(s), 1 rectangle(s)\nKept as read, to be written back by "
                     "the same format: the other fields of 1 file(s)\nSaved!\n");
    // Both texts are parsed and compacted before they are compared, so the JSON values must match
    // whatever the layout.
    EXPECT_EQ(compactJson(ParsedJson(readTextFile(tmp / "out" / "a.json")).root()),
              compactJson(ParsedJson(labelMeFile).root()));
}

// The same for a COCO file of another tool: ids, info, licenses, attributes, fractions, a mask.
TEST_F(BatchTextFormats, CocoToCocoGivesBackTheSameFile)
{
    // Image ids that do not start at 1 and are out of order, fractional coordinates, an RLE mask
    // with iscrowd 1, and extra fields (info, licenses, license, date_captured, attributes,
    // supercategory) that must all come back.
    const std::string coco =
        R"({"info":{"year":2024},"licenses":[],"images":[{"id":7,"file_name":"b.jpg","width":64,"height":48,"license":1},)"
        R"({"id":3,"file_name":"a.jpg","width":64,"height":48,"date_captured":"2024-05-17"}],"annotations":[)"
        R"({"id":31,"image_id":3,"category_id":5,"segmentation":[[1.5,2.25,20.125,2.25,20.125,30]],"area":263.4,)"
        R"("bbox":[1.5,2.25,18.625,27.75],"iscrowd":0,"attributes":{"occluded":false}},)"
        R"({"id":30,"image_id":7,"category_id":5,"segmentation":{"size":[48,64],"counts":[5,3,3064]},"area":3,)"
        R"("bbox":[0,5,1,3],"iscrowd":1}],"categories":[{"id":5,"name":"people","supercategory":"living"}]})";
    writeTextFile(tmp / "other.json", coco);
    const auto r = batch({"convert", "images", "--from", "coco", "other.json", "--to", "coco", "out.json"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(compactJson(ParsedJson(readTextFile(tmp / "out.json")).root()), compactJson(ParsedJson(coco).root()));
}

TEST_F(BatchTextFormats, SubsetCopiesTheImagesWithPolygons)
{
    // Only a.jpg has a polygon, so it alone is copied, byte for byte, into out/images.
    const auto r = batch({"subset", "images", "--from", "labelme", "labelme", "--with-polygons", "--to", "out"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "Imported!\nAdded: 1 polygon(s), 1 point(s), 1 rectangle(s)\nKept as read, to be written back by the same format: the other fields of 1 file(s)\nExported!\n");
    EXPECT_EQ(readTextFile(tmp / "out" / "images" / "a.jpg"), readTextFile(tmp / "images" / "a.jpg"));
    EXPECT_FALSE(fs::exists(tmp / "out" / "images" / "b.jpg"));

    // With no import there is no point at all, so both images qualify; only the export message is
    // printed.
    const auto without = batch({"subset", "images", "--without-points", "--to", "other", "--lang", "fr"});
    ASSERT_EQ(without.exitStatus, 0) << without.err;
    EXPECT_EQ(without.out, "Exporté !\n");
    EXPECT_TRUE(fs::exists(tmp / "other" / "images" / "a.jpg"));
    EXPECT_TRUE(fs::exists(tmp / "other" / "images" / "b.jpg"));

    // out/images was made by the first subset, so this run fails with status 1.
    const auto twice = batch({"subset", "images", "--without-polygons", "--to", "out"});
    EXPECT_EQ(twice.exitStatus, 1);
    EXPECT_EQ(twice.err, "Error ! a folder called \"images\" exists in this folder !\n");
}

namespace {

// One refused subset command line and the message expected between the prefix and the help hint.
struct SubsetUsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string error;
};

class SubsetUsage : public BatchTextFormats, public testing::WithParamInterface<SubsetUsageCase> {};

}  // namespace

TEST_P(SubsetUsage, IsExitStatusTwo)
{
    std::vector<std::string> args{"subset", "images"};
    // Each case's arguments follow "subset images".
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto r = batch(args);
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.err, "tracewell-batch subset: " + GetParam().error + "\nRun \"tracewell-batch --help\" for the usage.\n");
    // The fixture made "out" empty, and a refused run leaves nothing in it.
    EXPECT_TRUE(fs::is_empty(tmp / "out"));
}

// Giving none or two of the three selection flags is refused the same way; "yolo" alone is not an
// import format.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubsetUsage,
    testing::Values(
        SubsetUsageCase{"no choice", {"--to", "out"}, "give one of --with-polygons, --without-polygons, --without-points"},
        SubsetUsageCase{"two choices",
                        {"--with-polygons", "--without-points", "--to", "out"},
                        "give one of --with-polygons, --without-polygons, --without-points"},
        SubsetUsageCase{"no target", {"--without-points"}, "--to DIR is missing"},
        SubsetUsageCase{"unknown import", {"--from", "yolo", "x", "--with-polygons", "--to", "out"},
                        "unknown import format \"yolo\""}),
    CaseName{});

// --help runs with no folder and lists the text formats and the subset usage.
TEST(BatchTextHelp, ListsTheTextFormatsAndSubset)
{
    TempDir tmp;
    const auto r = runProgram("tracewell-batch", {"--help"}, tmp.path());
    for (const char* word : {"  yolo-polygons DIR", "  yolo-boxes DIR", "  labelme DIR", "subset <image-folder>",
                             "--with-polygons|--without-polygons|--without-points"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}
