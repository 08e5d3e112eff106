// tracewell-batch convert, run as a program: arguments, the chain of steps, messages, exit status.
#include "io/file_io.hpp"
#include "support/case_name.hpp"
#include "support/image_fixtures.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Runs tracewell-batch convert as a child process in a temporary folder holding one JPEG and
// viaFile, a VIA file with one triangle and one point whose regions carry no class. Each run lists
// the image folder, applies each --from import in the order given, then writes the single --to
// export. The tests check stdout, stderr, the exit status and the written files. Exit status 0
// means done, even with warnings or skipped pictures; 1 means a failed import, export or folder; 2
// means bad arguments, with nothing written. Help output is checked for the whole program and for
// each subcommand.
const std::string viaFile =
    "{\"x\":{\"filename\":\"a.jpg\",\"regions\":{"
    "\"0\":{\"shape_attributes\":{\"name\":\"polygon\",\"all_points_x\":[1,10,10],\"all_points_y\":[1,1,10]},"
    "\"region_attributes\":{}},"
    "\"1\":{\"shape_attributes\":{\"name\":\"point\",\"cx\":3,\"cy\":4},\"region_attributes\":{}}}}}";

struct Convert : testing::Test {
    TempDir tmp;

    void SetUp() override
    {
        fs::create_directory(tmp / "images");
        writeBytes(tmp / "images" / "a.jpg", jpegBytes(markedPicture(64, 48, 0, 0)));
        writeTextFile(tmp / "in.json", viaFile);
    }

    ProgramResult convert(std::vector<std::string> args)
    {
        // Only the subcommand is added here; each test passes the folder and every option itself.
        args.insert(args.begin(), "convert");
        return runProgram("tracewell-batch", args, tmp.path());
    }
};

TEST_F(Convert, ImportsThenExportsWithTheDefaultClassesFromTheFlags)
{
    // Options may follow --to: the default polygon class comes after the export and still applies.
    const auto r = convert({"images", "--from", "via", "in.json", "--default-point-class", "eye", "--to", "via",
                            "out.json", "--default-polygon-class", "cat"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "Imported!\nAdded: 1 polygon(s), 1 point(s)\nSaved!\n");
    // A run without trouble writes nothing to stderr.
    EXPECT_EQ(r.err, "");
    // Another tool's file comes back as it was read: its regions without a class keep their attributes.
    EXPECT_EQ(readTextFile(tmp / "out.json"), viaFile + "\r\n");

    // Imports chain in order; a file that adds nothing leaves the one written back as it was.
    const auto again = convert({"images", "--from", "via", "out.json", "--from", "via", "in.json", "--to", "via", "again.json",
                                "--lang", "fr", "--default-point-class", "eye", "--default-polygon-class", "cat"});
    // Here out.json is read first and in.json second, so the shapes of in.json are already present
    // when it comes in.
    EXPECT_EQ(again.exitStatus, 0) << again.err;
    // Shapes already there are no failure: the second import adds nothing and says why.
    EXPECT_EQ(again.out, "Importé !\nAjouté : 1 polygone(s), 1 point(s)\nImporté !\nRien d'ajouté.\n"
                         "Laissé de côté :\n  2 forme(s) déjà présente(s)\nEnregistré !\n");
    // Since the second import added nothing, the export still equals viaFile with its CRLF ending.
    EXPECT_EQ(readTextFile(tmp / "again.json"), viaFile + "\r\n");
}

TEST_F(Convert, CocoFormatsChainAndWarningsGoToStderrWithoutFailing)
{
    // The point at (3, 4) becomes the keypoint triple 3, 4, 2, where 2 is the COCO visibility flag
    // for a labelled, visible point, and the polygon counts one keypoint.
    const auto r = convert({"images", "--from", "via", "in.json", "--to", "coco-keypoints", "kp.json"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "Imported!\nAdded: 1 polygon(s), 1 point(s)\nSaved!\n");
    EXPECT_EQ(r.err, "");
    EXPECT_NE(readTextFile(tmp / "kp.json").find("\"num_keypoints\":1,\"keypoints\":[3,4,2]"), std::string::npos);

    // A second triangle is added, spanning (40, 30) to (50, 40), far from both points, and the
    // point moves to (5, 6) with class B.
    writeTextFile(tmp / "in.json", "{\"x\":{\"filename\":\"a.jpg\",\"regions\":{\"0\":{\"shape_attributes\":"
                                   "{\"name\":\"polygon\",\"all_points_x\":[1,10,10],\"all_points_y\":[1,1,10]},"
                                   "\"region_attributes\":{}},\"2\":{\"shape_attributes\":{\"name\":\"polygon\",\"all_points_x\":"
                                   "[40,50,50],\"all_points_y\":[30,30,40]},\"region_attributes\":{}},"
                                   "\"1\":{\"shape_attributes\":{\"name\":\"point\",\"cx\":5,"
                                   "\"cy\":6},\"region_attributes\":{\"classe\":\"B\"}}}}}");
    // kp.json comes in first, then the new VIA file. The far triangle holds no point, so one
    // warning is written for each point class, default and B, and the run still exits 0.
    const auto warned = convert({"images", "--from", "coco-keypoints", "kp.json", "--from", "via", "in.json", "--to",
                                 "coco-keypoints", "kp2.json"});
    EXPECT_EQ(warned.exitStatus, 0) << warned.err;
    EXPECT_EQ(warned.err, "The polygon 2 of image 1 hasn't points of class default !\n"
                          "The polygon 2 of image 1 hasn't points of class B !\n");

    // COCO round trip: importing c.json and writing it out again must give the same bytes.
    const auto coco = convert({"images", "--from", "coco-keypoints", "kp.json", "--to", "coco", "c.json"});
    EXPECT_EQ(coco.exitStatus, 0) << coco.err;
    const auto back = convert({"images", "--from", "coco", "c.json", "--to", "coco", "c2.json"});
    EXPECT_EQ(back.exitStatus, 0) << back.err;
    EXPECT_EQ(readTextFile(tmp / "c2.json"), readTextFile(tmp / "c.json"));
}

TEST_F(Convert, AFailedImportStopsBeforeTheExport)
{
    // A number under "regions" is valid JSON but neither an object nor an array, so the import
    // fails and gives its reason on a second line.
    writeTextFile(tmp / "bad.json", "{\"x\":{\"filename\":\"a.jpg\",\"regions\":3}}");
    const auto r = convert({"images", "--from", "via", "bad.json", "--to", "via", "out.json"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, "Error ! the JSON file is not in the correct format!\n\"regions\" is neither an object nor an array\n");
    // Nothing reaches stdout, not even the import message, and the export never runs.
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(tmp / "out.json"));

    // A file that is not there, or not a file at all (a pipe would never end), is not a bad format.
    ASSERT_EQ(mkfifo((tmp / "pipe.json").c_str(), 0600), 0);
    // Each unreadable path gives exit status 1, with its name quoted and the reason on its own
    // line. A missing file and a FIFO are told apart from a malformed file.
    const std::pair<const char*, const char*> unreadable[] = {{"missing.json", "no such file"},
                                                              {"pipe.json", "not a regular file"}};
    for (const auto& [name, reason] : unreadable) {
        const auto m = convert({"images", "--from", "via", name, "--to", "via", "out.json"});
        EXPECT_EQ(m.exitStatus, 1);
        EXPECT_EQ(m.err, std::string("Error ! the file cannot be read: \"") + name + "\"\n" + reason + "\n");
        EXPECT_FALSE(fs::exists(tmp / "out.json"));
    }
}

TEST_F(Convert, AFailedExportIsExitStatusOne)
{
    // With no import at all there are no shapes, so the export is refused, here in French, with
    // exit status 1.
    const auto r = convert({"images", "--to", "via", "out.json", "--lang", "fr"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, "Il n'y a rien à exporter !\n");
}

// A PNG header claiming 30000 x 30000 pixels over 2.2 GB of nothing (a sparse file): decoding it would
// take 3.6 GB, and fail on its empty data. Over the limit it is left out at once; with the limit
// raised it is listed and sized from its header alone, which only a run that decodes nothing passes.
TEST_F(Convert, ThePictureLimitIsReadFromTheHeaderAndCanBeRaised)
{
    // An 8 by 8 PNG supplies a genuine signature and IHDR chunk to start from.
    writePicture(tmp / "source.png", rampPicture(8, 8, 8, 3));
    std::vector<uint8_t> bomb = readFileBytes(tmp / "source.png");
    // The 8 signature bytes plus the 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC) make
    // the 33.
    bomb.resize(33);  // the signature and the IHDR chunk
    // Offsets 16 and 20 are the IHDR width and height fields. The same four bytes go into both, so
    // the picture is square, and the expected messages report it as 30000 by 30000.
    for (const int at : {16, 20}) {
        const uint8_t side[] = {0x00, 0x00, 0x75, 0x30};
        std::copy(std::begin(side), std::end(side), bomb.begin() + at);
    }
    writeBytes(tmp / "images" / "bomb.png", bomb);
    // Growing the file appends zero bytes, so the header claims pixels that its data never holds.
    fs::resize_file(tmp / "images" / "bomb.png", 2'200'000'000);

    // 30000 x 30000 is 900 megapixels, over the default limit of 250. The picture is skipped and
    // named on stderr, and the run still succeeds.
    const auto refused = convert({"images", "--from", "via", "in.json", "--to", "coco", "out.json"});
    EXPECT_EQ(refused.exitStatus, 0) << refused.err;
    EXPECT_EQ(refused.err, "These files were not opened:\n"
                           "bomb.png: a picture of 30000 x 30000 pixels, over the limit of 250 megapixels\n");
    // The skipped picture must not appear in the export.
    EXPECT_EQ(readTextFile(tmp / "out.json").find("bomb.png"), std::string::npos);

    // With the limit raised to 1000, the same 900 megapixels pass, and the COCO entry takes its
    // size from the header.
    const auto raised = convert({"images", "--max-megapixels", "1000", "--from", "via", "in.json", "--to", "coco",
                                 "raised.json"});
    EXPECT_EQ(raised.exitStatus, 0) << raised.err;
    EXPECT_EQ(raised.err, "");
    EXPECT_NE(readTextFile(tmp / "raised.json").find("\"file_name\":\"bomb.png\",\"width\":30000,\"height\":30000"),
              std::string::npos);

    // The message reports whatever limit was set, here 1.
    const auto lowered = convert({"images", "--max-megapixels", "1", "--to", "via", "low.json"});
    EXPECT_NE(lowered.err.find("bomb.png: a picture of 30000 x 30000 pixels, over the limit of 1 megapixels"),
              std::string::npos) << lowered.err;
}

TEST_F(Convert, AMissingFolderIsExitStatusOne)
{
    // A folder that does not exist is a runtime failure, exit status 1, not a usage error, and the
    // message names the folder.
    const auto r = convert({"nowhere", "--from", "via", "in.json"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err.find("nowhere"), std::string::npos);
}

struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string error;
};

class ConvertUsage : public Convert, public testing::WithParamInterface<UsageCase> {};

TEST_P(ConvertUsage, IsExitStatusTwoAndTouchesNothing)
{
    const auto r = convert(GetParam().args);
    // Usage errors exit 2 and name the subcommand and the reason; stdout stays empty and out.json
    // is never written.
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.err, "tracewell-batch convert: " + GetParam().error + "\nRun \"tracewell-batch --help\" for the usage.\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(tmp / "out.json"));
}

// In "option where a value belongs", --lang must not be taken as the PATH of --from. Megapixel
// limits that are not whole numbers from 1 to 100000 are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertUsage,
    testing::Values(UsageCase{"no folder", {"--to", "via", "out.json"}, "the image folder is missing"},
                    UsageCase{"two folders", {"images", "other"}, "unexpected argument \"other\""},
                    UsageCase{"unknown option", {"images", "--fast"}, "unknown option --fast"},
                    UsageCase{"unknown import format", {"images", "--from", "xml", "a"}, "unknown import format \"xml\""},
                    UsageCase{"unknown export format", {"images", "--to", "xml", "out.json"}, "unknown export format \"xml\""},
                    UsageCase{"import without its file", {"images", "--from", "via"}, "--from needs FORMAT and PATH"},
                    UsageCase{"option where a value belongs", {"images", "--from", "via", "--lang", "fr"},
                              "--from needs FORMAT and PATH"},
                    UsageCase{"export twice", {"images", "--to", "via", "a", "--to", "via", "out.json"}, "--to is given twice"},
                    UsageCase{"other language", {"images", "--lang", "de"}, "--lang takes fr or en, not \"de\""},
                    UsageCase{"no megapixels", {"images", "--max-megapixels", "0"},
                              "--max-megapixels takes a whole number of megapixels from 1 to 100000, not \"0\""},
                    UsageCase{"megapixels not a number", {"images", "--max-megapixels", "lots"},
                              "--max-megapixels takes a whole number of megapixels from 1 to 100000, not \"lots\""},
                    UsageCase{"empty class", {"images", "--default-point-class", ""},
                              "--default-point-class needs a class name that is not empty"}),
    CaseName{});

TEST(BatchHelp, DocumentsEverySubcommandFlagAndFormat)
{
    TempDir tmp;
    const auto r = runProgram("tracewell-batch", {"--help"}, tmp.path());
    EXPECT_EQ(r.exitStatus, 0);
    for (const char* word : {"convert <image-folder>", "--from FORMAT PATH", "--to FORMAT PATH", "--lang fr|en",
                             "--default-point-class NAME", "--default-polygon-class NAME", "--max-megapixels N",
                             "  via FILE"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    // Run with no arguments at all, the program exits 2 like any usage error.
    EXPECT_EQ(runProgram("tracewell-batch", {}, tmp.path()).exitStatus, 2);
}

// Every subcommand's --help (anywhere on its line) prints its own usage and the common options, and
// exits 0 without opening anything.
TEST(BatchHelp, EverySubcommandPrintsItsUsage)
{
    TempDir tmp;
    // Each subcommand is run twice: once with --help alone, and once with -h after a folder that
    // does not exist and a --to lacking its value. Help must win over both errors.
    for (const char* sub : {"convert", "augment", "subset", "masks", "snap"}) {
        for (const std::vector<std::string>& rest : {std::vector<std::string>{"--help"},
                                                     std::vector<std::string>{"no-such-folder", "--to", "-h"}}) {
            std::vector<std::string> args{sub};
            args.insert(args.end(), rest.begin(), rest.end());
            const auto r = runProgram("tracewell-batch", args, tmp.path());
            EXPECT_EQ(r.exitStatus, 0) << sub << ": " << r.err;
            // Each usage line starts with two spaces, then the subcommand and <image-folder>; the
            // common --from option must be listed too.
            EXPECT_NE(r.out.find(std::string("  ") + sub + " <image-folder>"), std::string::npos) << sub << r.out;
            EXPECT_NE(r.out.find("--from FORMAT PATH"), std::string::npos) << sub;
            EXPECT_EQ(r.err, "") << sub;
        }
    }
}

}  // namespace
