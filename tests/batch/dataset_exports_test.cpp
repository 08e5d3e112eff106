// The LabelMe and YOLO dataset exports through tracewell-batch convert.
#include "support/image_fixtures.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Runs tracewell-batch convert on a folder of mixed picture kinds made by writeMixedImageFolder.
// The VIA file gives a.png a polygon of class cat, a rectangle of class box, and a point of class
// eye whose attributes also carry "polygone" set to "1". The helper always imports that VIA file
// first, so each test adds only its export options. One test sends the work through LabelMe files
// and back and checks that it stays the same. The other checks that the YOLO dataset exports put
// each picture in exactly one split and repeat the split for the same seed.
struct DatasetExports : testing::Test {
    TempDir tmp;
    std::vector<MixedImage> images;

    void SetUp() override
    {
        fs::create_directory(tmp / "images");
        // images keeps the name of each picture written, used below to find the expected output
        // files.
        images = writeMixedImageFolder(tmp / "images");
        writeTextFile(tmp / "in.json",
                      "{\"x\":{\"filename\":\"a.png\",\"regions\":{"
                      "\"0\":{\"shape_attributes\":{\"name\":\"polygon\",\"all_points_x\":[1,10,10],\"all_points_y\":[1,1,10]},"
                      "\"region_attributes\":{\"classe\":\"cat\"}},"
                      "\"1\":{\"shape_attributes\":{\"name\":\"rect\",\"x\":2,\"y\":3,\"width\":5,\"height\":4},"
                      "\"region_attributes\":{\"classe\":\"box\"}},"
                      "\"2\":{\"shape_attributes\":{\"name\":\"point\",\"cx\":3,\"cy\":4},"
                      "\"region_attributes\":{\"classe\":\"eye\",\"polygone\":\"1\"}}}}}");
    }

    ProgramResult convert(std::vector<std::string> args)
    {
        // The import goes in front, so every option a test passes comes after it.
        args.insert(args.begin(), {"convert", "images", "--from", "via", "in.json"});
        return runProgram("tracewell-batch", args, tmp.path());
    }
};

}  // namespace

TEST_F(DatasetExports, LabelMeFilesComeBackAsTheSameWork)
{
    ASSERT_EQ(convert({"--to", "via", "first.json"}).exitStatus, 0);
    const auto exported = convert({"--to", "labelme", "labelme"});
    ASSERT_EQ(exported.exitStatus, 0) << exported.err;
    for (const MixedImage& image : images)
        EXPECT_TRUE(fs::exists(tmp / "labelme" / (image.name.substr(0, image.name.rfind('.')) + ".json"))) << image.name;
    // imagePath leads from the labelme folder back to the picture, with its slashes escaped as \/
    // in the JSON.
    EXPECT_NE(readTextFile(tmp / "labelme" / "a.json").find("\"imagePath\":\"..\\/images\\/a.png\""), std::string::npos);

    const auto back = runProgram("tracewell-batch", {"convert", "images", "--from", "labelme", "labelme", "--to", "via",
                                                     "second.json"},
                                 tmp.path());
    ASSERT_EQ(back.exitStatus, 0) << back.err;
    // LabelMe fields that are not mapped to shapes are kept, counted once per file: 7 here, one
    // for each picture.
    EXPECT_EQ(back.out, "Imported!\nAdded: 1 polygon(s), 1 point(s), 1 rectangle(s)\nKept as read, to be written back by the "
                         "same format: the other fields of 7 file(s)\nSaved!\n");
    // first.json gives back the VIA file it was read from; the LabelMe files give the work again,
    // the same through a second pass.
    ASSERT_EQ(runProgram("tracewell-batch", {"convert", "images", "--from", "labelme", "labelme", "--to", "labelme", "again"},
                         tmp.path()).exitStatus, 0);
    ASSERT_EQ(runProgram("tracewell-batch", {"convert", "images", "--from", "labelme", "again", "--to", "via", "third.json"},
                         tmp.path()).exitStatus, 0);
    // Two LabelMe passes must give the same VIA file as one pass.
    EXPECT_EQ(readTextFile(tmp / "third.json"), readTextFile(tmp / "second.json"));
}

TEST_F(DatasetExports, TheYoloDatasetSplitsAsAskedAndTheSameWayEachTime)
{
    // Half the pictures go to validation, drawn with seed 3.
    const auto r = convert({"--to", "yolo-dataset", "set", "--val-fraction", "0.5", "--seed", "3"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "Imported!\nAdded: 1 polygon(s), 1 point(s), 1 rectangle(s)\nSaved !\n");
    const std::string yaml = readTextFile(tmp / "set" / "data.yaml");
    // The YAML path is the dataset folder made absolute and normalised, with forward slashes. It
    // is followed by the train and val folders and the class names, numbered from 0.
    EXPECT_TRUE(yaml.starts_with("path: " + fs::absolute(tmp / "set").lexically_normal().generic_string() +
                                 "\ntrain: images/train\nval: images/val\nnames:\n  0: "))
        << yaml;
    EXPECT_NE(yaml.find(": cat\n"), std::string::npos) << yaml;
    int validation = 0;
    std::vector<std::string> sides;
    for (const MixedImage& image : images) {
        const bool val = fs::exists(tmp / "set" / "images" / "val" / image.name);
        // Each picture lands in exactly one split, so its existence in val and in train must
        // differ.
        EXPECT_NE(val, fs::exists(tmp / "set" / "images" / "train" / image.name)) << image.name;
        const std::string label = image.name.substr(0, image.name.rfind('.')) + ".txt";
        // Its label file, the picture's stem with .txt, sits in the labels folder of the same
        // split.
        EXPECT_TRUE(fs::exists(tmp / "set" / "labels" / (val ? "val" : "train") / label)) << image.name;
        validation += val;
        sides.push_back(val ? "val" : "train");
    }
    EXPECT_EQ(validation, 4);  // 7 x 0.5 = 3.5, to the even 4

    // The box variant has its options swapped and the fraction written as .5. With the same seed,
    // every picture must land on the same side as before.
    const auto again = convert({"--to", "yolo-boxes-dataset", "boxes", "--seed", "3", "--val-fraction", ".5"});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    for (std::size_t i = 0; i < images.size(); ++i)
        EXPECT_TRUE(fs::exists(tmp / "boxes" / "images" / sides[i] / images[i].name)) << images[i].name;
    EXPECT_NE(readTextFile(tmp / "boxes" / "data.yaml").find(": box\n"), std::string::npos);

    // A fraction above 1, below 0, or not a number is a usage error with exit status 2.
    for (const char* bad : {"2", "-0.1", "x"}) {
        const auto refused = convert({"--to", "yolo-dataset", "other", "--val-fraction", bad});
        EXPECT_EQ(refused.exitStatus, 2) << bad;
        EXPECT_NE(refused.err.find("--val-fraction takes a number from 0 to 1"), std::string::npos) << refused.err;
    }
    // A negative seed is refused as well, and none of these four refused runs creates the other
    // folder.
    EXPECT_EQ(convert({"--to", "yolo-dataset", "other", "--seed", "-1"}).exitStatus, 2);
    EXPECT_FALSE(fs::exists(tmp / "other"));
}
