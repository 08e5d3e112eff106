// A folder of PNG, WebP, TIFF (8 and 16 bits, grey and colour), BMP and JPEG through
// tracewell-batch: listed, sized, exported, augmented and masked like a folder of JPEGs.
#include "support/image_fixtures.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Runs tracewell-batch on a folder made by writeMixedImageFolder, holding PNG, WebP, TIFF of 8 and
// 16 bits, BMP and JPEG files. The VIA file puts one triangle on e16.TIFF and one on f.bmp. The
// helper places the subcommand and the images folder before the test's own options. One test
// checks that the COCO and YOLO polygon exports name and size every picture, whatever its kind.
// The other checks that augment keeps each picture's file type and pixel depth, and that masks
// writes a mask for every picture, painted at a pixel inside the triangles only on the two
// annotated pictures.
struct ImageKinds : testing::Test {
    TempDir tmp;
    std::vector<MixedImage> images;

    void SetUp() override
    {
        fs::create_directory(tmp / "images");
        images = writeMixedImageFolder(tmp / "images");
        // A triangle on the 16-bit colour TIFF and on the BMP.
        writeTextFile(tmp / "in.json",
                      "{\"x\":{\"filename\":\"e16.TIFF\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"polygon\","
                      "\"all_points_x\":[1,10,10],\"all_points_y\":[1,1,10]},\"region_attributes\":{\"classe\":\"cat\"}}}},"
                      "\"y\":{\"filename\":\"f.bmp\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"polygon\","
                      "\"all_points_x\":[2,20,20],\"all_points_y\":[2,2,8]},\"region_attributes\":{\"classe\":\"dog\"}}}}}");
    }

    ProgramResult batch(const std::string& subcommand, std::vector<std::string> args)
    {
        args.insert(args.begin(), {subcommand, "images"});
        return runProgram("tracewell-batch", args, tmp.path());
    }
};

TEST_F(ImageKinds, EveryNameAndSizeComesThroughTheExports)
{
    const auto r = batch("convert", {"--from", "via", "in.json", "--to", "coco", "coco.json"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::string coco = readTextFile(tmp / "coco.json");
    for (std::size_t i = 0; i < images.size(); ++i) {
        // COCO ids count from 1 in the order the fixture returned the pictures, and width and
        // height must match what it wrote.
        const std::string entry = "{\"id\":" + std::to_string(i + 1) + ",\"file_name\":\"" + images[i].name +
                                  "\",\"width\":" + std::to_string(images[i].width) +
                                  ",\"height\":" + std::to_string(images[i].height) + "}";
        EXPECT_NE(coco.find(entry), std::string::npos) << entry << "\n" << coco;
    }

    // The text formats name each image's file after it, whatever its extension.
    ASSERT_EQ(batch("convert", {"--from", "via", "in.json", "--to", "yolo-polygons", "yolo"}).exitStatus, 0);
    const std::string line = readTextFile(tmp / "yolo" / "yolo_polygons" / "e16.txt");  // normalised by 12 x 14
    // The class index before the first space is skipped. x values 1, 10, 10 over 12 give 0.0833
    // and 0.833, and y values 1, 1, 10 over 14 give 0.0714 and 0.714, written as x then y for each
    // point.
    EXPECT_EQ(line.substr(line.find(' ')), " 0.0833333333333333 0.0714285714285714 0.833333333333333 "
                                           "0.0714285714285714 0.833333333333333 0.714285714285714\r\n");
    // Pictures without shapes still get a file named after their stem.
    for (const char* name : {"a.txt", "b16.txt", "c.txt", "d.txt", "f.txt", "g.txt"})
        EXPECT_TRUE(fs::exists(tmp / "yolo" / "yolo_polygons" / name)) << name;
}

TEST_F(ImageKinds, AugmentedPicturesKeepTheirKindAndMasksAreOfEveryPicture)
{
    const auto augmented = batch("augment", {"--from", "via", "in.json", "--polygons", "--to", "aug", "--job-folder",
                                             (tmp / "job").string()});
    ASSERT_EQ(augmented.exitStatus, 0) << augmented.err;
    const fs::path pictures = tmp / "aug" / "masks_and_images" / "images";
    // 8 augmented versions of each of the 7 pictures.
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 8 * 7);
    const cv::Mat turned = cv::imread((pictures / "e16 - Rotate90FlipNone.TIFF").string(), cv::IMREAD_UNCHANGED);
    // CV_16UC3 shows that the turned TIFF still has three 16-bit channels.
    EXPECT_EQ(turned.type(), CV_16UC3);
    // cv::Size takes width then height, so the 90-degree turn swapped 12 by 14 into 14 by 12.
    EXPECT_EQ(turned.size(), cv::Size(14, 12));
    // A 180-degree turn with a flip keeps the sides, so the WebP stays 19 by 23.
    EXPECT_NE(readTextFile(tmp / "aug" / "masks_and_images" / "coco.json")
                  .find("\"file_name\":\"c - Rotate180FlipX.webp\",\"width\":19,\"height\":23"),
              std::string::npos);

    const auto masks = batch("masks", {"--from", "via", "in.json", "--to", "out", "--job-folder", (tmp / "job").string()});
    ASSERT_EQ(masks.exitStatus, 0) << masks.err;
    for (const MixedImage& image : images) {
        const std::string stem = image.name.substr(0, image.name.rfind('.'));
        // Each mask is a PNG named after the picture's stem, whatever the picture's kind, and is
        // read back as grey.
        const cv::Mat mask = cv::imread((tmp / "out" / "masks" / (stem + ".png")).string(), cv::IMREAD_GRAYSCALE);
        ASSERT_EQ(mask.size(), cv::Size(image.width, image.height)) << image.name;
        const bool painted = image.name == "e16.TIFF" || image.name == "f.bmp";
        // at(2, 8) is row 2, column 8, that is x 8 and y 2, which both triangles cover; the
        // pictures without a triangle must be black there.
        EXPECT_EQ(mask.at<uint8_t>(2, 8), painted ? 255 : 0) << image.name;
    }
}

}  // namespace
