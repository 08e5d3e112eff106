/*
 * Tests WorkKeeper, which records changes made through runChange, writes the recovery file when
 * the timer ticks, and offers a recovery file found at opening. The fixture opens a folder of two
 * pictures as the window does, with one change over every image and then folderOpened. Drawing
 * goes through runChange, and the timer is imitated by tick followed by a wait on the autosave. A
 * crash is imitated by discarding the pending write and destroying the keeper. A new keeper on the
 * same recovery folder then reopens the folder and answers offerRecovery through FakeUi's queued
 * confirmations. The checks cover file contents, the unexported mark, undo and redo, and error
 * reports.
 */
#include "app/work_keeper.hpp"

#include "app/open_folder_command.hpp"
#include "app/recovery_file.hpp"
#include "app/recovery_offer.hpp"
#include "foundations/texts.hpp"
#include "formats/format_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// A folder of two images opened as the window opens it, and the recovery folder of a user.
struct KeptWork : testing::Test {
    // The members are built in declaration order, so tmp, the working directory and the two paths
    // exist before the keeper, which is given recovery.
    TempDir tmp;
    WorkingDirectory cwd{tmp.path()};
    fs::path photos = tmp / "photos";
    fs::path recovery = tmp / "data" / "recovery";
    FakeUi ui;
    Workspace ws;
    // Held by pointer, so a test can destroy it mid-work to imitate a crash.
    std::unique_ptr<WorkKeeper> keeper = std::make_unique<WorkKeeper>(recovery);

    KeptWork()
    {
        fs::create_directories(photos);
        for (const char* name : {"a.jpg", "b.jpg"})
            writeBytes(photos / name, jpegBytes(markedPicture(32, 16, 0, 0)));
        // The fixture opens the photos folder once, so every test starts from an opened folder.
        open(ws, *keeper);
    }

    fs::path recoveryFile() const { return recoveryFileFor(recovery, photos); }

    // As the window opens a folder: a change of every image, then the keeper told.
    void open(Workspace& w, WorkKeeper& k, const fs::path& folder)
    {
        // Loading the folder is one change over every image, and folderOpened follows it, as in
        // the window.
        EXPECT_EQ(runChange(w, &k, ChangeScope::AllImages,
                            [&] { return loadImageFolder(w, ui, folder); }),
                  Outcome::Done);
        k.folderOpened();
    }
    void open(Workspace& w, WorkKeeper& k) { open(w, k, photos); }

    void drawPolygon(Workspace& w, WorkKeeper& k, std::vector<TPoint> vertices, const std::string& classe)
    {
        // A change scoped to the current image that appends one polygon to image indexImage.
        runChange(w, &k, ChangeScope::CurrentImage, [&] {
            w.imagesContent[w.indexImage].polygones.push_back({std::move(vertices), classe});
            return Outcome::Done;
        });
    }

    // What the window's timer does within 2 seconds of a change, then the write is waited for.
    void timerFires(Workspace& w, WorkKeeper& k)
    {
        // tick starts the write; the wait makes it finish before the test reads the file.
        k.tick(w, ui);
        k.autosave().wait();
    }
};

TEST_F(KeptWork, AChangeIsWrittenToTheRecoveryFileAndReadsBackExactly)
{
    EXPECT_FALSE(keeper->unexportedChanges());
    drawPolygon(ws, *keeper, {{1, 1}, {20, 1}, {20, 12}}, "cat");
    // This rectangle is added outside any change. The file still holds it, since a write takes the
    // whole workspace.
    ws.rectangles[1].rectangles.push_back({{2, 3}, {9, 9}, "box"});
    EXPECT_TRUE(keeper->unexportedChanges());
    // The change itself writes nothing; only the tick does.
    EXPECT_FALSE(fs::exists(recoveryFile())) << "written by the timer, not inside the change";
    timerFires(ws, *keeper);

    const auto read = readRecoveryFile(recoveryFile(), ws.images);
    EXPECT_EQ(read[0], shapesOf(ws, 0));
    EXPECT_EQ(read[1], shapesOf(ws, 1));
    // The file is byte-equal to recoveryDocument of the current workspace.
    EXPECT_EQ(readTextFile(recoveryFile()), recoveryDocument(ws));

    // An export clears the unexported mark.
    keeper->exported();
    EXPECT_FALSE(keeper->unexportedChanges());
}

TEST_F(KeptWork, NoChangeNoWriteAndAChangeOfNothingIsNotAChange)
{
    timerFires(ws, *keeper);
    // A change that alters nothing is neither written nor marked.
    runChange(ws, keeper.get(), ChangeScope::CurrentImage, [] { return Outcome::Done; });
    timerFires(ws, *keeper);
    EXPECT_FALSE(fs::exists(recoveryFile()));
    EXPECT_FALSE(keeper->unexportedChanges());
}

TEST_F(KeptWork, AfterACrashOpeningTheFolderOffersTheWorkAndRestoresItAsOneStep)
{
    drawPolygon(ws, *keeper, {{1, 1}, {20, 1}, {20, 12}}, "cat");
    ws.indexImage = 1;
    drawPolygon(ws, *keeper, {{2, 2}, {8, 2}, {8, 8}, {2, 2}}, "bird");
    timerFires(ws, *keeper);
    const auto saved = std::tuple(shapesOf(ws, 0), shapesOf(ws, 1));
    // The crash: the workspace is gone and nothing ran on the way out.
    keeper->autosave().discardPending();
    keeper.reset();

    Workspace again;
    WorkKeeper restarted(recovery);
    open(again, restarted);
    // A class list set before the offer shows that restored classes are appended after "dog".
    again.classesPolygones = {"dog"};
    // The queued answer accepts the offer.
    ui.confirmAnswers = {true};
    EXPECT_EQ(restarted.offerRecovery(again, ui), Outcome::Done);

    ASSERT_EQ(ui.confirmations.size(), 1u);
    const std::string date = savedDate(fs::last_write_time(recoveryFile()), 0);
    // The question states the recovery file's modification date in language 0 and where Cancel
    // would keep the file.
    EXPECT_EQ(ui.confirmations[0], tr(Text::RecoveryOfferLead, 0) + " " + date + " " + tr(Text::RecoveryOfferEnd, 0) +
                                       "\n" + tr(Text::RecoveryOfferCancelKeeps, 0) + " \"" +
                                       previousRecoveryOf(recoveryFile()).string() + "\".)");
    EXPECT_EQ(std::tuple(shapesOf(again, 0), shapesOf(again, 1)), saved);
    EXPECT_EQ(again.classesPolygones, (std::vector<std::string>{"dog", "cat", "bird"}));
    // Restored work counts as not yet exported.
    EXPECT_TRUE(restarted.unexportedChanges());

    ui.messages.clear();
    // One undo takes back the whole restore, across both images, and the class list returns to
    // {"dog"}.
    ASSERT_TRUE(restarted.undo(again, ui));
    EXPECT_TRUE(again.imagesContent[0].polygones.empty());
    EXPECT_TRUE(again.imagesContent[1].polygones.empty());
    EXPECT_EQ(again.classesPolygones, (std::vector<std::string>{"dog"}));

    // The restored work is kept aside as the offer's Cancel keeps it, and the user told where;
    // the recovery file then follows the work, and the next start offers nothing.
    const fs::path aside = previousRecoveryOf(recoveryFile());
    // Undoing the restore keeps the restored work in the previous-recovery file, read here as it
    // was saved.
    const auto keptAside = readRecoveryFile(aside, again.images);
    EXPECT_EQ(std::tuple(keptAside[0], keptAside[1]), saved);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{tr(Text::RestoreUndoneKeeps, 0) + " \"" + aside.string() + "\"."}));
    timerFires(again, restarted);
    // The next write follows the workspace, now empty, so a later start finds nothing to offer.
    EXPECT_EQ(readRecoveryFile(recoveryFile(), again.images)[0], ImageShapes{});

    // Redo and undo again: the restored work is kept aside again, nothing else is asked.
    ASSERT_TRUE(restarted.redo(again));
    drawPolygon(again, restarted, {{3, 3}, {5, 3}, {5, 5}}, "new");
    ASSERT_TRUE(restarted.undo(again, ui));
    // Undoing the polygon drawn after the redo adds no message.
    EXPECT_EQ(ui.messages.size(), 1u) << "undoing a later step keeps nothing aside";
    ASSERT_TRUE(restarted.undo(again, ui));
    // Undoing the restore a second time keeps it aside again and adds one message, with no
    // question asked.
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(KeptWork, AShapeWhoseClassIsBeingAskedIsNotSavedAndAKillThenLosesNothingElse)
{
    drawPolygon(ws, *keeper, {{1, 1}, {20, 1}, {20, 12}}, "cat");
    // The next change begins (a point shown while its class is asked); the timer fires meanwhile.
    runChange(ws, keeper.get(), ChangeScope::CurrentImage, [&] {
        // A point with an empty class stands for one whose class dialog is open while the timer
        // fires inside the change.
        ws.pointsImages[0].points.push_back({{4, 4}, "", 0});
        timerFires(ws, *keeper);
        return Outcome::Done;
    });
    // The kill: the dialog never answered, nothing ran on the way out.
    keeper->autosave().discardPending();
    keeper.reset();

    // The file written during the change holds the finished polygon but not the point.
    const auto saved = readRecoveryFile(recoveryFile(), ws.images);
    EXPECT_EQ(saved[0].polygons.polygones.size(), 1u) << "the change before the dialog is saved";
    EXPECT_TRUE(saved[0].points.points.empty()) << "the half-made point is not";
}

TEST_F(KeptWork, ARecoveryFileWithShapesWithoutAClassRestoresThemWithTheDefaultClass)
{
    // As a version that saved inside the class dialog left it.
    fs::create_directories(recovery);
    Workspace written = ws;
    // Shapes with empty classes, written straight to the recovery file, stand for a file left by
    // such a version.
    written.imagesContent[0].polygones.push_back({{{1, 1}, {9, 1}, {9, 9}}, ""});
    written.pointsImages[0].points.push_back({{4, 4}, "", 1});
    written.rectangles[1].rectangles.push_back({{2, 2}, {6, 6}, ""});
    writeTextFile(recoveryFile(), recoveryDocument(written));

    ui.confirmAnswers = {true};
    ASSERT_EQ(keeper->offerRecovery(ws, ui), Outcome::Done);
    // Each shape kind takes "default", and each class list holds just that name.
    EXPECT_EQ(ws.imagesContent[0].polygones[0].classe, "default");
    EXPECT_EQ(ws.pointsImages[0].points[0].classe, "default");
    EXPECT_EQ(ws.rectangles[1].rectangles[0].classe, "default");
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"default"}));
    EXPECT_EQ(ws.classesPoints, (std::vector<std::string>{"default"}));
    EXPECT_EQ(ws.classesrectangles, (std::vector<std::string>{"default"}));
}

TEST_F(KeptWork, CancelKeepsTheFileAsThePreviousRecoveryAndNothingIsOfferedTwice)
{
    drawPolygon(ws, *keeper, {{1, 1}, {20, 1}, {20, 12}}, "cat");
    timerFires(ws, *keeper);
    const std::string content = readTextFile(recoveryFile());

    Workspace again;
    WorkKeeper restarted(recovery);
    open(again, restarted);
    ui.confirmAnswers = {false};
    // Cancel loads nothing and moves the file to its previous-recovery name with its content
    // unchanged.
    EXPECT_EQ(restarted.offerRecovery(again, ui), Outcome::Cancelled);
    EXPECT_TRUE(again.imagesContent[0].polygones.empty());
    EXPECT_FALSE(fs::exists(recoveryFile()));
    EXPECT_EQ(readTextFile(previousRecoveryOf(recoveryFile())), content);

    drawPolygon(again, restarted, {{3, 3}, {5, 3}, {5, 5}}, "new");
    timerFires(again, restarted);
    // Later writes go to the recovery file only, leaving the kept file alone.
    EXPECT_EQ(readTextFile(previousRecoveryOf(recoveryFile())), content) << "later saves leave it alone";
    // The file now matches the loaded work, so nothing is offered, and the one earlier
    // confirmation stays the only one.
    EXPECT_EQ(restarted.offerRecovery(again, ui), Outcome::Cancelled) << "the file holds what is loaded";
    EXPECT_EQ(ui.confirmations.size(), 1u);
}

TEST_F(KeptWork, AnUnreadableRecoveryFileIsReportedAndKept)
{
    fs::create_directories(recovery);
    // A document cut off inside the first region's object.
    writeTextFile(recoveryFile(), "{\"a.jpg1\":{\"filename\":\"a.jpg\",\"regions\":{\"0\":");
    // An unreadable file fails the offer without asking anything.
    EXPECT_EQ(keeper->offerRecovery(ws, ui), Outcome::Failed);
    // Once the file is kept as number 1, the next free name is number 2.
    const fs::path aside = unreadableRecoveryOf(recoveryFile());  // the next free name now
    const fs::path kept = fs::path(recoveryFile()).replace_extension(".unreadable-1.json");
    EXPECT_EQ(readTextFile(kept), "{\"a.jpg1\":{\"filename\":\"a.jpg\",\"regions\":{\"0\":");
    EXPECT_NE(aside, kept);
    ASSERT_EQ(ui.errors.size(), 1u);
    // The error starts with the reason text and the quoted path the file was kept at.
    EXPECT_EQ(ui.errors[0].rfind(tr(Text::RecoveryUnreadable, 0) + " \"" + kept.string() + "\"\r", 0), 0u) << ui.errors[0];
    EXPECT_TRUE(ui.confirmations.empty());

    drawPolygon(ws, *keeper, {{1, 1}, {20, 1}, {20, 12}}, "cat");
    timerFires(ws, *keeper);
    // Later autosaves leave the kept file as it is.
    EXPECT_EQ(readTextFile(kept), "{\"a.jpg1\":{\"filename\":\"a.jpg\",\"regions\":{\"0\":");
}

TEST_F(KeptWork, TheWorkOfOneFolderIsWrittenBeforeAnotherIsOpened)
{
    drawPolygon(ws, *keeper, {{1, 1}, {20, 1}, {20, 12}}, "cat");
    const auto names = ws.images;
    const int32_t drawnOn = ws.indexImage;
    const fs::path others = tmp / "others";
    fs::create_directories(others);
    writeBytes(others / "z.jpg", jpegBytes(markedPicture(32, 16, 0, 0)));
    // Opening another folder writes the first folder's work before loading, so the drawn polygon
    // reaches its file.
    open(ws, *keeper, others);
    keeper->autosave().wait();

    EXPECT_EQ(readRecoveryFile(recoveryFile(), names)[drawnOn].polygons.polygones.size(), 1u);
    // The new folder starts with no undo history and no unexported mark.
    EXPECT_FALSE(keeper->canUndo());
    EXPECT_FALSE(keeper->unexportedChanges());
    timerFires(ws, *keeper);
    // No change was made in the new folder, so the timer writes no file for it.
    EXPECT_FALSE(fs::exists(recoveryFileFor(recovery, others)));
}

TEST_F(KeptWork, AFailedWriteIsReportedOnceAndTheWorkStaysLoaded)
{
    fs::create_directories(recovery.parent_path());
    // A file at the folder's path makes every write into the recovery folder fail.
    writeTextFile(recovery, "a file where the folder should be");
    drawPolygon(ws, *keeper, {{1, 1}, {20, 1}, {20, 12}}, "cat");
    timerFires(ws, *keeper);
    // The extra ticks collect the result of each failed write; two failures give one error.
    keeper->tick(ws, ui);
    drawPolygon(ws, *keeper, {{2, 1}, {20, 1}, {20, 12}}, "cat");
    timerFires(ws, *keeper);
    keeper->tick(ws, ui);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].rfind(tr(Text::AutosaveFailed, 0) + " ", 0), 0u);
    // The work stays in the workspace after the failed writes.
    EXPECT_EQ(ws.imagesContent[0].polygones.size(), 2u);
}

TEST_F(KeptWork, UndoAndRedoAreChangesToSave)
{
    drawPolygon(ws, *keeper, {{1, 1}, {20, 1}, {20, 12}}, "cat");
    timerFires(ws, *keeper);
    keeper->exported();
    // An undo after an export is a change: it is marked, and the timer writes the empty image.
    ASSERT_TRUE(keeper->undo(ws, ui));
    EXPECT_TRUE(keeper->unexportedChanges());
    timerFires(ws, *keeper);
    EXPECT_EQ(readRecoveryFile(recoveryFile(), ws.images)[0], ImageShapes{});
    ASSERT_TRUE(keeper->redo(ws));
    // closing writes at once, without waiting for the timer, so the redone polygon is in the file.
    keeper->closing(ws);  // the window closes: written at once
    EXPECT_EQ(readRecoveryFile(recoveryFile(), ws.images)[0].polygons.polygones.size(), 1u);
}

TEST(SavedDate, InTheFormOfEachLanguage)
{
    const auto time = std::chrono::file_clock::now();
    const std::string fr = savedDate(time, 0);
    const std::string en = savedDate(time, 1);
    // Both forms have 16 characters: day/month/year then the time, or year-month-day then the
    // time.
    ASSERT_EQ(fr.size(), 16u);
    ASSERT_EQ(en.size(), 16u);
    // Taking the year, month and day from the French form and joining them with dashes, followed
    // by the time part from position 10 on, must give the English form.
    EXPECT_EQ(fr.substr(6, 4) + "-" + fr.substr(3, 2) + "-" + fr.substr(0, 2) + fr.substr(10), en);
    EXPECT_EQ(fr[2], '/');
}

}  // namespace

// The mark follows the history position: back at the exported (or opened) state, no mark.
TEST_F(KeptWork, TheUnexportedMarkFollowsTheHistoryPosition)
{
    enum Step { Draw, Export, Undo, Redo };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool marked;
    };
    // The mark is set when the history position differs from the last exported one, or from the
    // opened state before any export.
    const std::vector<Case> cases{
        {"export, change, undo", {Draw, Export, Draw, Undo}, false},
        {"export, change, undo, redo", {Draw, Export, Draw, Undo, Redo}, true},
        {"change, undo back to the folder as opened", {Draw, Undo}, false},
        {"export, undo below it", {Draw, Export, Undo}, true},
        {"export, undo below it, redo", {Draw, Export, Undo, Redo}, false},
        {"export, undo, another change in place of the undone one", {Draw, Export, Undo, Draw}, true},
    };
    for (const Case& c : cases) {
        Workspace w;
        // A keeper and recovery folder of the case's own, so one case's writes do not reach
        // another.
        WorkKeeper k(tmp / "other-recovery");
        open(w, k);
        int drawn = 0;
        for (const Step step : c.steps) {
            switch (step) {
            // ++drawn makes each polygon differ from the ones drawn before.
            case Draw: drawPolygon(w, k, {{1, 1}, {20, 1}, {20, 12 + ++drawn}}, "cat"); break;
            case Export: k.exported(); break;
            case Undo: ASSERT_TRUE(k.undo(w, ui)) << c.name; break;
            case Redo: ASSERT_TRUE(k.redo(w)) << c.name; break;
            }
        }
        EXPECT_EQ(k.unexportedChanges(), c.marked) << c.name;
        // Closing writes the case's work at once, so no write is left pending when the next case
        // starts.
        k.closing(w);
    }
}
