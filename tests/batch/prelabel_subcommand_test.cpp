// tracewell-batch prelabel, run as a program over a folder with a hand-made model whose boxes are
// fixed: proposals in the VIA file, left out of training exports, shards that merge back into the
// whole run, and a clear refusal of what cannot be used.
#include "support/image_fixtures.hpp"
#include "support/run_program.hpp"
#include "support/shape_pictures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Each test gets three identical 128x96 pictures in "images"; the model's boxes are fixed, and the
// tests expect 3 proposals per image, so 9 on the three.
struct Prelabel : testing::Test {
    TempDir tmp;
    const std::string model = prelabelModel("layout-columns.onnx").string();

    void SetUp() override
    {
        fs::create_directory(tmp / "images");
        for (const std::string name : {"a.png", "b.png", "c.png"})
            writePicture(tmp / "images" / name, rampPicture(128, 96, 8, 3));
    }

    // Puts the subcommand and the "images" folder before the arguments and runs in the temporary
    // folder, so output paths such as "out.json" land there.
    ProgramResult run(const std::string& subcommand, std::vector<std::string> args)
    {
        args.insert(args.begin(), {subcommand, "images"});
        return runProgram("tracewell-batch", args, tmp.path());
    }
};

// Counts matches that may overlap, because each search resumes one character after the last match
// rather than after its whole length: "aa" occurs 3 times in "aaaa"; counting "\n" counts the
// lines.
std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST_F(Prelabel, TheViaFileKeepsTheProposalsWithTheirConfidence)
{
    const ProgramResult result = run("prelabel", {"--model", model, "--to", "via", "out.json"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    // Progress is written to stderr, per image, and the summary to stdout.
    EXPECT_NE(result.err.find("Pre-labelling, image 2/3 \"b.png\": 3 proposal(s)"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("Pre-labelled: 9 proposal(s) on 3 image(s), to review"), std::string::npos);
    const std::string via = readTextFile(tmp / "out.json");
    // Three cat and three dog regions over three images, so each image's proposals carry the class
    // and the confidence as region attributes.
    EXPECT_EQ(occurrences(via, "\"region_attributes\":{\"classe\":\"cat\",\"proposal\":\"0.9\"}"), 3u);
    EXPECT_EQ(occurrences(via, "\"region_attributes\":{\"classe\":\"dog\",\"proposal\":\"0.7\"}"), 3u);
    EXPECT_EQ(occurrences(via, "{\"name\":\"rect\",\"x\":24,\"y\":8,\"width\":32,\"height\":32}"), 3u);
}

TEST_F(Prelabel, ATrainingExportLeavesTheProposalsOutAndSaysSo)
{
    // One box already accepted on a.png, with class cat.
    writeTextFile(tmp / "accepted.json",
                  "{\"x\":{\"filename\":\"a.png\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"rect\",\"x\":1,"
                  "\"y\":2,\"width\":10,\"height\":10},\"region_attributes\":{\"classe\":\"cat\"}}}}}");
    const ProgramResult result =
        run("prelabel", {"--from", "via", "accepted.json", "--model", model, "--to", "yolo-boxes", "out"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("9 model proposal(s) left out until accepted"), std::string::npos) << result.out;
    std::size_t lines = 0;
    // Every label .txt under "out" except classes.txt is counted line by line, so only the
    // accepted box may have been written; none of the 9 proposals may be.
    for (const auto& file : fs::recursive_directory_iterator(tmp / "out"))
        if (file.path().extension() == ".txt" && file.path().filename() != "classes.txt")
            lines += occurrences(readTextFile(file.path()), "\n");
    EXPECT_EQ(lines, 1u);  // the accepted box alone
}

TEST_F(Prelabel, ShardsMergedByConvertGiveTheWholeRun)
{
    // The unsharded run is the reference that the merged shards must match.
    ASSERT_EQ(run("prelabel", {"--model", model, "--to", "via", "whole.json"}).exitStatus, 0);
    // Shard 0 of 2 covers 2 of the 3 images; shard 1 of 2 covers the other one, so K counts from 0
    // to N-1.
    const ProgramResult first = run("prelabel", {"--model", model, "--shard", "0/2", "--to", "via", "0.json"});
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_NE(first.out.find("on 2 image(s)"), std::string::npos) << first.out;
    ASSERT_EQ(run("prelabel", {"--model", model, "--shard", "1/2", "--to", "via", "1.json"}).exitStatus, 0);
    // Two --from arguments merge both files into one VIA file, which must equal the whole run's
    // file byte for byte.
    const ProgramResult merged = run("convert", {"--from", "via", "0.json", "--from", "via", "1.json", "--to", "via", "merged.json"});
    ASSERT_EQ(merged.exitStatus, 0) << merged.err;
    EXPECT_EQ(readTextFile(tmp / "merged.json"), readTextFile(tmp / "whole.json"));
}

TEST_F(Prelabel, OnlyEmptyLeavesImagesWithShapesAlone)
{
    // b.png already has a point, so --only-empty skips it: 6 proposals on 2 images, and b.png
    // never appears in the progress lines.
    writeTextFile(tmp / "held.json",
                  "{\"x\":{\"filename\":\"b.png\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"point\",\"cx\":1,"
                  "\"cy\":2},\"region_attributes\":{\"classe\":\"eye\"}}}}}");
    const ProgramResult result =
        run("prelabel", {"--from", "via", "held.json", "--model", model, "--only-empty", "--to", "via", "out.json"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("Pre-labelled: 6 proposal(s) on 2 image(s)"), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find("\"b.png\""), std::string::npos);
}

TEST_F(Prelabel, WhatCannotBeUsedIsRefusedAndNothingIsWritten)
{
    // A file with the .onnx extension whose content is not a model.
    writeTextFile(tmp / "notes.onnx", "no model");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string error;
    };
    // Bad arguments end with status 2, while a model that cannot be read ends with 1; "2/2" is
    // refused because K must be below N, and "1" because it lacks "/N".
    const std::vector<Case> cases{
        {{"--to", "via", "out.json"}, 2, "--model FILE is needed"},
        {{"--model", model, "--shard", "2/2", "--to", "via", "out.json"}, 2, "--shard takes K/N"},
        {{"--model", model, "--shard", "1", "--to", "via", "out.json"}, 2, "--shard takes K/N"},
        {{"--model", model, "--confidence", "1.5", "--to", "via", "out.json"}, 2, "--confidence takes a number from 0 to 1"},
        {{"--model", "notes.onnx", "--to", "via", "out.json"}, 1,
         "Error ! the model cannot be read: \"notes.onnx\" (it is not an ONNX file OpenCV reads)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const ProgramResult result = run("prelabel", c.args);
        EXPECT_EQ(result.exitStatus, c.status);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        // out.json is checked after each case, so no refused case may write it.
        EXPECT_FALSE(fs::exists(tmp / "out.json"));
    }
}
