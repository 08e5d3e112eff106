// tracewell-batch masks, run as a user runs it, with the real stencilor beside it.
#include "support/run_program.hpp"
#include "support/case_name.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary folder holding a "photos" folder with two JPEGs and an empty
// "job" folder; "b.c.jpg" has a dot in its stem, and its mask is expected as "b.c.png", so only
// the last extension is replaced.
class BatchMasks : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(tmp / "photos");
        fs::create_directories(tmp / "job");
        // The mask sizes checked later (40x30 for a.png, 20x10 for b.c.png) show that the first
        // two arguments are the width and the height.
        writeBytes(tmp / "photos" / "a.jpg", jpegBytes(markedPicture(40, 30, 5, 5)));
        writeBytes(tmp / "photos" / "b.c.jpg", jpegBytes(markedPicture(20, 10, 1, 1)));
    }

    // Puts "masks" and the photos folder before the given arguments and runs in the temporary
    // folder, so relative paths such as "via.json", "out" or "job" resolve inside it; `program`
    // lets one test run a copy of the binary that stands alone.
    ProgramResult batch(std::vector<std::string> args, const fs::path& program = programPath("tracewell-batch"))
    {
        args.insert(args.begin(), {"masks", (tmp / "photos").string()});
        return runProgramAt(program, args, tmp.path());
    }

    TempDir tmp;
};

TEST_F(BatchMasks, RunsStencilorAndSavesTheMasksInTheChosenFolder)
{
    // All four look options are given here, so the test can check both what is recorded and what
    // is painted.
    const ProgramResult run = batch({"--to", (tmp / "out").string(), "--job-folder", (tmp / "job").string(),
                                      "--mask-color", "255,0,0", "--background-color", "0,255,0",
                                      "--mask-transparency", "30", "--background-transparency", "0"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("masks color : 255,0,0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("processing : b.c.jpg ...\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("\nSaved !\n")) << run.out;
    // params.txt holds one CRLF-ended line per option, in this order: mask colour, background
    // colour, mask transparency, background transparency.
    EXPECT_EQ(readTextFile(tmp / "job" / "params.txt"), "255,0,0\r\n0,255,0\r\n30\r\n0\r\n");

    // No polygon: every pixel is the opaque background colour.
    for (const auto& [file, size] : {std::pair{"a.png", cv::Size(40, 30)}, std::pair{"b.c.png", cv::Size(20, 10)}}) {
        // IMREAD_UNCHANGED keeps every channel of the PNG, and OpenCV orders them B, G, R, so the
        // green background 0,255,0 sits in channel 1.
        const cv::Mat mask = cv::imread((tmp / "out" / "masks" / file).string(), cv::IMREAD_UNCHANGED);
        ASSERT_EQ(mask.size(), size) << file;
        std::vector<cv::Mat> channels;
        cv::split(mask, channels);
        // The comparison yields 255 where the green channel is 255, so the count must equal the
        // whole area: 1200 for a.png and 200 for b.c.png.
        EXPECT_EQ(cv::countNonZero(channels[1] == 255), size.area()) << file;
        // Blue and red must be zero everywhere: with no polygon, the red mask colour never
        // appears.
        EXPECT_EQ(cv::countNonZero(channels[0]) + cv::countNonZero(channels[2]), 0) << file;
    }
}

TEST_F(BatchMasks, ImportedPolygonsArePaintedAndMessagesFollowTheLanguage)
{
    // A VIA file with one polygon on a.jpg, from x 5 to 20 and y 5 to 15; b.c.jpg gets no region.
    writeTextFile(tmp / "via.json",
                  "{\"x\":{\"filename\":\"a.jpg\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"polygon\","
                  "\"all_points_x\":[5,20,20,5],\"all_points_y\":[5,5,15,15]},\"region_attributes\":{}}}}}");
    const ProgramResult run = batch({"--from", "via", "via.json", "--to", "out", "--job-folder", "job", "--lang", "fr",
                                     "--mask-color", "255,0,0"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Importé !\n")) << run.out;
    EXPECT_TRUE(run.out.ends_with("\nEnregistré !\n")) << run.out;
    // Each image's polygons go to job/polygons/<image file name>.txt as x|y pairs, each followed
    // by "|", with a CRLF line per polygon.
    EXPECT_EQ(readTextFile(tmp / "job" / "polygons" / "a.jpg.txt"), "5|5|20|5|20|15|5|15|\r\n");

    const cv::Mat mask = cv::imread((tmp / "out" / "masks" / "a.png").string(), cv::IMREAD_UNCHANGED);
    ASSERT_EQ(mask.size(), cv::Size(40, 30));
    for (int y = 0; y < mask.rows; ++y)
        for (int x = 0; x < mask.cols; ++x) {
            // Both edges are inside, so the filled area is 16 columns by 11 rows.
            const bool inside = x >= 5 && x <= 20 && y >= 5 && y <= 15;
            // Red 255,0,0 reads back as Vec3b(0, 0, 255) because of the B, G, R order; the
            // background defaults to black here.
            ASSERT_EQ(mask.at<cv::Vec3b>(y, x), inside ? cv::Vec3b(0, 0, 255) : cv::Vec3b(0, 0, 0)) << x << "," << y;
        }
    // b.c.jpg has no polygon, so its mask is black throughout.
    EXPECT_EQ(cv::countNonZero(cv::imread((tmp / "out" / "masks" / "b.c.png").string(), cv::IMREAD_GRAYSCALE)), 0);
}

TEST_F(BatchMasks, DefaultsToWhitePolygonsOnBlackInAFolderMadeWhenMissing)
{
    writeTextFile(tmp / "via.json",
                  "{\"x\":{\"filename\":\"a.jpg\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"polygon\","
                  "\"all_points_x\":[5,20,20,5],\"all_points_y\":[5,5,15,15]},\"region_attributes\":{}}}}}");
    // No colour option is given, and "new/out" does not exist yet.
    const ProgramResult run = batch({"--from", "via", "via.json", "--to", "new/out", "--job-folder", "job"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The defaults are recorded: a white mask, a black background, and 0 for both transparencies.
    EXPECT_EQ(readTextFile(tmp / "job" / "params.txt"), "255,255,255\r\n0,0,0\r\n0\r\n0\r\n");
    const cv::Mat mask = cv::imread((tmp / "new" / "out" / "masks" / "a.png").string(), cv::IMREAD_GRAYSCALE);
    ASSERT_EQ(mask.size(), cv::Size(40, 30));
    EXPECT_EQ(mask.at<uint8_t>(10, 10), 255);
    EXPECT_EQ(mask.at<uint8_t>(2, 2), 0);
    // 16 * 11 = 176 white pixels: x 5..20 inclusive is 16 columns and y 5..15 is 11 rows, so the
    // polygon's edges are painted too.
    EXPECT_EQ(cv::countNonZero(mask), 16 * 11);
}

TEST_F(BatchMasks, AnExistingMasksFolderIsRefused)
{
    // A masks folder already in the target is what triggers the refusal.
    fs::create_directories(tmp / "out" / "masks");
    const ProgramResult run = batch({"--to", (tmp / "out").string(), "--job-folder", (tmp / "job").string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "Error ! a folder called \"masks\" exists in this folder !\n");
    EXPECT_EQ(run.out.find("Saved !"), std::string::npos);
    // The masks were still made in the job folder, so the refusal comes when they would be saved
    // to --to, after stencilor has run.
    EXPECT_TRUE(fs::exists(tmp / "job" / "masks" / "a.png"));
}

TEST_F(BatchMasks, WithoutStencilorBesideItTheFailureIsReportedNotSaved)
{
    fs::create_directories(tmp / "bin");
    // The binary is copied alone into "bin", so no stencilor sits beside it; the error below shows
    // that stencilor is looked for in the running program's own folder.
    fs::copy_file(programPath("tracewell-batch"), tmp / "bin" / "tracewell-batch");
    const ProgramResult run = batch({"--to", (tmp / "out").string(), "--job-folder", (tmp / "job").string()},
                                     tmp / "bin" / "tracewell-batch");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "Error ! impossible to start the program \"" + (tmp / "bin" / "stencilor").string() +
                              "\"\nNo such file or directory\n");
    EXPECT_EQ(run.out, "");
    // Nothing is saved when stencilor cannot be started.
    EXPECT_FALSE(fs::exists(tmp / "out" / "masks"));
}

TEST_F(BatchMasks, AFolderWithoutImagesIsAFailure)
{
    // Empties the photos folder, so it exists but holds no file.
    fs::remove_all(tmp / "photos");
    fs::create_directories(tmp / "photos");
    const ProgramResult run = batch({"--to", (tmp / "out").string(), "--job-folder", (tmp / "job").string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "No image in \"" + (tmp / "photos").string() + "\": the folder is empty.\n");

    // What the folder holds instead is named.
    for (const char* name : {"a.gif", "b.GIF", "c.svg", "README"})
        writeTextFile(tmp / "photos" / name, "x");
    fs::create_directories(tmp / "photos" / "train");
    // No --job-folder here; the run still fails on the empty folder before anything is written,
    // and "out" is never created.
    const ProgramResult french = batch({"--to", (tmp / "out").string(), "--lang", "fr"});
    EXPECT_EQ(french.exitStatus, 1);
    EXPECT_EQ(french.err, "Aucune image dans \"" + (tmp / "photos").string() +
                              "\" : 1 fichier(s) sans extension, 2 fichier(s) GIF, 1 fichier(s) SVG, 1 dossier(s) ; "
                              "seuls ces noms sont listés : .jpg, .jpeg, .png, .webp, .tif, .tiff, .bmp.\n");
    EXPECT_FALSE(fs::exists(tmp / "out"));
}

// One refused command line: `name` labels the case, `args` follow "masks <photos>", and `error` is
// the message expected between the fixed prefix and the help hint.
struct BadUsage {
    std::string name;
    std::vector<std::string> args;
    std::string error;
};

class BatchMasksUsage : public BatchMasks, public testing::WithParamInterface<BadUsage> {};

// Usage errors end with status 2, whereas failures during a run end with 1.
TEST_P(BatchMasksUsage, IsRefusedWithStatusTwoBeforeAnyWork)
{
    const ProgramResult run = batch(GetParam().args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "tracewell-batch masks: " + GetParam().error +
                           "\nRun \"tracewell-batch --help\" for the usage.\n");
    EXPECT_FALSE(fs::exists(tmp / "out"));
}

// In "four channels" the message quotes "3,4", so the third number is taken as everything after
// the second comma; "--to" alone is refused for its missing value.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchMasksUsage,
    testing::Values(
        BadUsage{"no destination", {}, "--to DIR is needed: the folder that receives \"masks\""},
        BadUsage{"colour out of range",
                 {"--to", "out", "--mask-color", "256,0,0"},
                 "--mask-color takes an integer from 0 to 255, not \"256\""},
        BadUsage{"two channels",
                 {"--to", "out", "--background-color", "1,2"},
                 "--background-color takes R,G,B (three integers from 0 to 255), not \"1,2\""},
        BadUsage{"four channels",
                 {"--to", "out", "--mask-color", "1,2,3,4"},
                 "--mask-color takes an integer from 0 to 255, not \"3,4\""},
        BadUsage{"transparency over 100",
                 {"--to", "out", "--mask-transparency", "101"},
                 "--mask-transparency takes an integer from 0 to 100, not \"101\""},
        BadUsage{"transparency not a number",
                 {"--to", "out", "--background-transparency", "50%"},
                 "--background-transparency takes an integer from 0 to 100, not \"50%\""},
        BadUsage{"missing value", {"--to"}, "--to needs a value"},
        BadUsage{"unknown option", {"--to", "out", "--colour", "1,2,3"}, "unknown option --colour"}),
    CaseName());

}  // namespace
