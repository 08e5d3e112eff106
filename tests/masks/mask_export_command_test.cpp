/*
 * Runs exportMasks against small shell scripts written where stencilor is expected, checking the
 * job it runs, how its masks reach the folder the user picks, and each way the run can end. Each
 * test's TempDir holds a photos folder with a.jpg, an empty job folder given as ws.direxe, and a
 * chosen folder. FakeUi supplies the folder answers and records in shown, errors, messages and
 * folderPresets what the user would see. A cancel predicate can also be passed to exportMasks.
 * langue 1 gives English texts and 0 gives French.
 */
#include "masks/mask_export_command.hpp"

#include "model/workspace.hpp"
#include "support/run_program.hpp"
#include "support/fake_ui.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <chrono>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Stand-ins for stencilor: the job and the copy of its result are tested here, the rasteriser
// itself in the stencilor and batch tests.
class MaskExport : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(tmp / "photos");
        writeTextFile(tmp / "photos" / "a.jpg", "A");
        fs::create_directories(tmp / "job");
        fs::create_directories(tmp / "chosen");
        ws.directory = tmp / "photos";
        ws.direxe = tmp / "job";
        ws.images = {"a.jpg"};
        // imagesContent is sized to match images, one entry per image.
        ws.imagesContent.resize(1);
        ws.langue = 1;
        // Records where it ran and with how many arguments, and makes one mask from the job.
        writeScript(tmp / "stencilor", "pwd > masks/where.txt\necho $# >> masks/where.txt\n"
                                       "cp images.txt masks/a.png\n");
    }

    // Each TEST_F builds its own fixture, so each test gets its own TempDir and its own Workspace.
    TempDir tmp;
    Workspace ws;
    FakeUi ui;
};

TEST_F(MaskExport, RunsStencilorInTheJobFolderAndMovesItsMasksIntoTheChosenFolder)
{
    ui.folderAnswers.push_back(tmp / "chosen");
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "stencilor"), Outcome::Done);
    EXPECT_EQ(ui.shown, std::vector<std::string>{"Saved !"});
    // The script ran in the canonical job folder with no arguments, so its relative masks/ and
    // images.txt paths resolve inside the job.
    EXPECT_EQ(readTextFile(tmp / "chosen" / "masks" / "where.txt"), fs::canonical(tmp / "job").string() + "\n0\n");
    // The mask copied from images.txt shows that this file lists a.jpg with a CRLF line end.
    EXPECT_EQ(readTextFile(tmp / "chosen" / "masks" / "a.png"), "a.jpg\r\n");
    EXPECT_FALSE(fs::exists(tmp / "job" / "masks")) << "moved, not left behind a second time";
    EXPECT_TRUE(fs::exists(tmp / "job" / "params.txt")) << "the rest of the job stays";

    ws.langue = 0;
    // The photos folder has no masks folder, so it is accepted as a second destination, and langue
    // 0 switches the message to French.
    ui.folderAnswers.push_back(tmp / "photos");
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "stencilor"), Outcome::Done);
    EXPECT_EQ(ui.shown.back(), "Enregistré !");
}

// The counts come from stencilor's "processing : " lines; other lines and a surplus do not count.
TEST_F(MaskExport, ReportsTheImagesDoneFromStencilorsConsole)
{
    ws.images = {"a.jpg", "b.jpg"};
    ws.imagesContent.resize(2);
    writeScript(tmp / "stencilor", "echo 'masks color : 0,0,0'\necho 'processing : a.jpg ...'\n"
                                   "echo 'processing polygon 0'\necho 'processing : b.jpg ...'\n"
                                   "echo 'processing : c.jpg ...'\n");
    ui.folderAnswers.push_back(tmp / "chosen");
    std::vector<std::pair<std::size_t, std::size_t>> counts;
    // The callback keeps a pair only when it differs from the last one, so repeated ticks
    // collapse. a.jpg and b.jpg give (1, 2) and (2, 2). The colour line and the polygon line count
    // for nothing, and c.jpg does not push done past total.
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "stencilor",
                          [&](std::size_t done, std::size_t total) {
                              if (counts.empty() || counts.back() != std::pair(done, total))
                                  counts.emplace_back(done, total);
                          }),
              Outcome::Done);
    const std::vector<std::pair<std::size_t, std::size_t>> expected{{1, 2}, {2, 2}};
    ASSERT_FALSE(counts.empty());
    if (counts.front() == std::pair<std::size_t, std::size_t>(0, 2))
        counts.erase(counts.begin());  // a tick before the first line
    EXPECT_EQ(counts, expected);
}

TEST_F(MaskExport, AChosenFolderHoldingMasksIsRefusedAndTheJobMasksStay)
{
    fs::create_directories(tmp / "chosen" / "masks");
    writeTextFile(tmp / "chosen" / "masks" / "mine.png", "keep");
    ui.folderAnswers.push_back(tmp / "chosen");
    // The masks folder already in the answer is refused rather than merged, so mine.png is
    // untouched and the new masks remain in the job.
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "stencilor"), Outcome::Failed);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! a folder called \"masks\" exists in this folder !"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readTextFile(tmp / "chosen" / "masks" / "mine.png"), "keep");
    EXPECT_FALSE(fs::exists(tmp / "chosen" / "masks" / "a.png"));
    EXPECT_TRUE(fs::exists(tmp / "job" / "masks" / "a.png"));
}

TEST_F(MaskExport, CancellingTheFolderDialogEndsQuietlyWithTheMasksInTheJob)
{
    ui.folderAnswers.push_back(std::nullopt);
    // A null folder answer means the dialog was cancelled, and nothing is shown.
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "stencilor"), Outcome::Cancelled);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(fs::exists(tmp / "job" / "masks" / "a.png"));
}

TEST_F(MaskExport, NoImageOpenedIsRefusedBeforeAnyJob)
{
    ws.images.clear();
    ws.imagesContent.clear();
    // With no images the export stops before the job folder is written, so params.txt never
    // appears, and it reports Cancelled rather than Failed.
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "stencilor"), Outcome::Cancelled);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! No image opened!"});
    EXPECT_FALSE(fs::exists(tmp / "job" / "params.txt"));
}

TEST_F(MaskExport, AMissingStencilorIsReportedAndNothingIsSaid_Saved)
{
    // The path under tmp/bin does not exist, so the start fails. The error joins the quoted path
    // and the system's text with a carriage return, the separator used in every error here.
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "bin" / "stencilor"), Outcome::Failed);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! impossible to start the program \"" +
                                                  (tmp / "bin" / "stencilor").string() +
                                                  "\"\rNo such file or directory"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.folderPresets.empty());  // no folder dialog for masks that were never made
    // The job's files, such as one polygon file per image, are written before the start is tried,
    // and they remain afterwards.
    EXPECT_TRUE(fs::exists(tmp / "job" / "polygons" / "a.jpg.txt"));

    ws.langue = 0;
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "bin" / "stencilor"), Outcome::Failed);
    EXPECT_EQ(ui.errors.back(), "Erreur ! impossible de lancer le programme \"" +
                                    (tmp / "bin" / "stencilor").string() + "\"\rNo such file or directory");
}

TEST_F(MaskExport, AFailingStencilorIsReportedWithItsStatusAndErrorsTheMasksSoFarStay)
{
    writeScript(tmp / "stencilor", "echo made > masks/a.png\n"
                                   "echo \"Error: cannot read the image 'images/b.jpg'; no mask for it\" >&2\n"
                                   "echo 'second line' >&2\nexit 1\n");
    // Exit status 1 is a failure. The error gives the status, then each stderr line, separated by
    // carriage returns, and then the folder where the masks made so far remain.
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "stencilor"), Outcome::Failed);
    const std::string program = "\"" + (tmp / "stencilor").string() + "\"";
    const std::string masks = "\"" + (tmp / "job" / "masks").string() + "\"";
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Error ! the program " + program +
                                                  " ended with exit status 1\r"
                                                  "Error: cannot read the image 'images/b.jpg'; no mask for it\r"
                                                  "second line\r"
                                                  "The masks written so far stay in " + masks});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readTextFile(tmp / "job" / "masks" / "a.png"), "made\n");

    ws.langue = 0;
    // kill -9 $$ ends the script by a signal rather than an exit status, which the French text
    // reports as signal 9.
    writeScript(tmp / "stencilor", "kill -9 $$\n");
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "stencilor"), Outcome::Failed);
    EXPECT_EQ(ui.errors.back(), "Erreur ! le programme " + program + " a été arrêté par le signal 9\r"
                                "Les masques déjà écrits restent dans " + masks);
}

// A stencilor that aborts, or that hangs until the user cancels, is reported in both languages, "Saved" is
// not said, and the next export with a sound stencilor goes through as usual.
// A picture stencilor cannot read is skipped as the folder's other tools skip one: named, and the
// other masks saved.
TEST_F(MaskExport, PicturesStencilorCannotReadAreNamedAndTheOtherMasksSaved)
{
    writeScript(tmp / "stencilor", "echo made > masks/a.png\n"
                                   "echo \"Error: cannot read the image 'images/b.jpg'; no mask for it\" >&2\nexit 3\n");
    ui.folderAnswers.push_back(tmp / "chosen");
    // Exit status 3 with the unreadable-image line counts as a partial success. That line is shown
    // before Saved, the masks are moved as usual, and no error is raised, unlike the same line
    // with exit status 1.
    EXPECT_EQ(exportMasks(ws, ui, {}, tmp / "stencilor"), Outcome::Done);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"These images could not be read; they have no mask:\r"
                                                  "Error: cannot read the image 'images/b.jpg'; no mask for it",
                                                  "Saved !"}));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(readTextFile(tmp / "chosen" / "masks" / "a.png"), "made\n");
}

TEST_F(MaskExport, AnAbortingOrHangingStencilorIsReportedAndTheNextExportWorks)
{
    const std::string program = "\"" + (tmp / "broken").string() + "\"";
    const std::string masks = "\"" + (tmp / "job" / "masks").string() + "\"";
    struct Case {
        const char* script;
        int32_t langue;
        std::string error;
    };
    // The two sleep cases run past the one-second cancel and end as Cancelled. The ABRT cases end
    // by signal 6 at once and are Failed. The last case runs sleep in the background and waits,
    // and its error has no stderr line because the script wrote none.
    const Case cases[] = {
        {"kill -ABRT $$\n", 1, "Error ! the program " + program + " was stopped by signal 6\rThe masks written so far stay in " + masks},
        {"kill -ABRT $$\n", 0, "Erreur ! le programme " + program + " a été arrêté par le signal 6\rLes masques déjà écrits restent dans " + masks},
        {"echo 'still working' >&2\nsleep 60\n", 1, "Error ! the program " + program + " was stopped at your request.\rstill working\rThe masks written so far stay in " + masks},
        {"sleep 60 &\nwait\n", 0, "Erreur ! le programme " + program + " a été arrêté à votre demande.\rLes masques déjà écrits restent dans " + masks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        writeScript(tmp / "broken", c.script);
        ws.langue = c.langue;
        FakeUi broken;
        // The user's Cancel, a second after the start.
        const auto start = std::chrono::steady_clock::now();
        const auto cancel = [&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(1); };
        // Whether a case is expected to be cancelled is read from the script text itself.
        const bool stopped = std::string(c.script).find("sleep") != std::string::npos;
        EXPECT_EQ(exportMasks(ws, broken, {}, tmp / "broken", {}, cancel), stopped ? Outcome::Cancelled : Outcome::Failed);
        EXPECT_EQ(broken.errors, std::vector<std::string>{c.error});
        EXPECT_TRUE(broken.messages.empty());
        EXPECT_TRUE(broken.folderPresets.empty());

        FakeUi next;
        // Each round uses its own chosenN folder, because a folder still holding the previous
        // round's masks folder would be refused.
        next.folderAnswers.push_back(tmp / ("chosen" + std::to_string(&c - cases)));
        // The folder is created before it is offered as the dialog's answer.
        fs::create_directories(*next.folderAnswers.front());
        // The script from SetUp must still export after each broken run, so a stopped or aborted
        // run does not block the next export.
        EXPECT_EQ(exportMasks(ws, next, {}, tmp / "stencilor"), Outcome::Done);
        EXPECT_TRUE(next.errors.empty());
    }
}

TEST(StencilorCompanion, IsBesideTheProgramInTheBuildTree)
{
    // stencilorProgram is expected next to the running test executable, whose path Linux gives
    // through the /proc/self/exe link.
    EXPECT_EQ(stencilorProgram(), fs::read_symlink("/proc/self/exe").parent_path() / "stencilor");
}

}  // namespace
