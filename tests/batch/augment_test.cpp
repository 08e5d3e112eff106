// tracewell-batch augment, run as a program, with a work folder of its own.
#include "support/case_name.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Runs the tracewell-batch augment subcommand as a child process inside a fresh temporary folder.
// That folder holds one JPEG and a VIA file with a polygon and a point on it. The helper adds the
// subcommand name in front and a job folder behind, and both point inside the temporary folder, so
// no run writes anywhere else. One test runs augment twice to the same destination: the first run
// writes eight pictures and a COCO file, and the second must fail before saving. Parameterised
// cases check that bad arguments give exit status 2 and create no output.
struct Augment : testing::Test {
    TempDir tmp;

    void SetUp() override
    {
        fs::create_directory(tmp / "images");
        writeBytes(tmp / "images" / "a.jpg", jpegBytes(markedPicture(64, 48, 0, 0)));
        writeTextFile(tmp / "in.json",
                      "{\"x\":{\"filename\":\"a.jpg\",\"regions\":{"
                      "\"0\":{\"shape_attributes\":{\"name\":\"polygon\",\"all_points_x\":[1,10,10],"
                      "\"all_points_y\":[1,1,10]},\"region_attributes\":{\"classe\":\"cat\"}},"
                      "\"1\":{\"shape_attributes\":{\"name\":\"point\",\"cx\":8,\"cy\":3},"
                      "\"region_attributes\":{\"classe\":\"eye\"}}}}}");
    }

    ProgramResult augment(std::vector<std::string> args)
    {
        // The subcommand name has to come first, before the folder and the options.
        args.insert(args.begin(), "augment");
        // The job folder goes last and inside the temporary folder. The working directory is that
        // folder too, so relative paths such as "images" and "out/set" resolve there.
        args.insert(args.end(), {"--job-folder", (tmp / "job").string()});
        return runProgram("tracewell-batch", args, tmp.path());
    }
};

TEST_F(Augment, ImportsThenWritesTheEightPicturesIntoANewFolderAndRefusesASecondTime)
{
    const auto r = augment({"images", "--from", "via", "in.json", "--keypoints", "--to", "out/set"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "Imported!\nAdded: 1 polygon(s), 1 point(s)\nSaved !\n");
    // Progress goes to stderr, one line per step; with a single image, each step counts 8 of 8
    // pictures.
    EXPECT_NE(r.err.find("Step 1 - Image 1/1 - 8 /8\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Step 2 - Image 1/1 - 8 /8\n"), std::string::npos) << r.err;
    const fs::path result = tmp / "out" / "set" / "masks_and_images";
    const std::string coco = readTextFile(result / "coco.json");
    EXPECT_NE(coco.find("\"keypoints\":[\"eye\"]"), std::string::npos) << coco;
    // A 270-degree turn swaps the two sides of the source picture, so the entry reads width 48 and
    // height 64.
    EXPECT_NE(coco.find("\"file_name\":\"a - Rotate270FlipNone.jpg\",\"width\":48,\"height\":64"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(result / "images"), fs::directory_iterator()), 8);

    // Same destination, now in French: the import still runs and reports, but the existing
    // masks_and_images folder makes the save fail with exit status 1.
    const auto again = augment({"images", "--from", "via", "in.json", "--polygons", "--to", "out/set", "--lang", "fr"});
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_EQ(again.out, "Importé !\nAjouté : 1 polygone(s), 1 point(s)\n");
    EXPECT_NE(again.err.find("Erreur ! un dossier nommé \"masks_and_images\" existe dans ce dossier !\n"),
              std::string::npos)
        << again.err;
    // The refused run must not have touched the COCO file written by the first run.
    EXPECT_EQ(readTextFile(result / "coco.json"), coco);
}

struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string error;
};

class AugmentUsage : public Augment, public testing::WithParamInterface<UsageCase> {};

TEST_P(AugmentUsage, IsExitStatusTwoAndTouchesNothing)
{
    const auto r = augment(GetParam().args);
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.err, "tracewell-batch augment: " + GetParam().error + "\nRun \"tracewell-batch --help\" for the usage.\n");
    // Rejected arguments are caught before anything is created.
    EXPECT_FALSE(fs::exists(tmp / "out"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AugmentUsage,
    testing::Values(UsageCase{"no variant", {"images", "--to", "out"}, "give one of --polygons and --keypoints"},
                    UsageCase{"both variants", {"images", "--polygons", "--keypoints", "--to", "out"},
                              "give one of --polygons and --keypoints"},
                    UsageCase{"no destination", {"images", "--polygons"}, "--to is missing"},
                    UsageCase{"destination without its folder", {"images", "--polygons", "--to"}, "--to needs a value"}),
    CaseName{});

TEST(AugmentHelp, IsListed)
{
    TempDir tmp;
    const auto r = runProgram("tracewell-batch", {"--help"}, tmp.path());
    // The top-level help carries augment's usage line, with the repeatable --from and the required
    // choice of variant.
    EXPECT_NE(r.out.find("augment <image-folder> [--from FORMAT PATH]... --polygons|--keypoints --to DIR"),
              std::string::npos)
        << r.out;
}

}  // namespace
