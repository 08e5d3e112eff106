/*
 * Drives the Edit menu through its keys and actions: the undo and redo shortcuts, copying the
 * previous image's shapes, captions in both languages, recovery of work left by a killed window,
 * the question asked before closing with work not exported, and the step names shown in the undo
 * and redo items. Work is added through runCommand on the current image, so each drawn polygon is
 * one undoable step. Dialogs are answered by DialogScript or by a QuestionAnswerer timer while the
 * command that opened them is still running.
 */
#include "dialog_script.hpp"
#include "window_fixture.hpp"

#include "app/recovery_file.hpp"
#include "desktop/edit_menu.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// The autosave ticks quickly here: the tests wait for what it writes, not for a clock.
constexpr std::chrono::milliseconds quickAutosave{20};

// Polygon count of the first image in the recovery file, or 0 while the file has not been written.
// Used as a condition to wait on.
std::size_t recoveryPolygonCount(const std::filesystem::path& file, const std::vector<std::string>& images)
{
    return std::filesystem::exists(file) ? readRecoveryFile(file, images)[0].polygons.polygones.size() : 0;
}

QAction* action(MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(name);
}

// Adds a polygon of class cat to the current image inside runCommand with
// ChangeScope::CurrentImage. The tests below undo each call with a single Ctrl+Z.
void drawPolygon(MainWindow& window, std::vector<TPoint> vertices)
{
    window.runCommand(ChangeScope::CurrentImage, [&] {
        Workspace& ws = window.workspace();
        ws.imagesContent[ws.indexImage].polygones.push_back({std::move(vertices), "cat"});
        return Outcome::Done;
    });
}

// Answers the next question box with the button given, and keeps its text.
struct QuestionAnswerer {
    QTimer timer;
    QString text;
    explicit QuestionAnswerer(QMessageBox::StandardButton answer)
    {
        // Polls every 20 ms for a modal message box, clicks the given button whenever one shows,
        // and keeps the text of the latest one.
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->button(answer)->click();
            }
        });
        timer.start(20);
    }
};

struct EditFixture : WindowFixture {
    explicit EditFixture(MainWindowOptions options = {}) : WindowFixture(std::move(options))
    {
        // Two generated 64 by 48 JPEGs in work/photos are opened before each test, so images 0 and
        // 1 exist.
        writeGeneratedJpegs(work / "photos", 2, 64, 48);
        show();
        openFolder(work / "photos");
    }
};

}  // namespace

TEST(EditMenu, CtrlZUndoesCtrlYAndCtrlShiftZRedoAndTheTitleMarksWorkNotExported)
{
    EditFixture f;
    // A freshly opened folder is not modified and has nothing to undo.
    EXPECT_FALSE(f.window().isWindowModified());
    EXPECT_FALSE(action(f.window(), "Annuler1")->isEnabled());
    drawPolygon(f.window(), {{1, 1}, {30, 1}, {30, 20}});
    EXPECT_TRUE(f.window().isWindowModified());
    // The title ends in the [*] placeholder that Qt replaces with the modified mark.
    EXPECT_TRUE(f.window().windowTitle().endsWith("[*]"));

    QTest::keyClick(&f.window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.ws().imagesContent[0].polygones.empty());
    QTest::keyClick(&f.window(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.ws().imagesContent[0].polygones.size(), 1u);
    // Undo, then redo through the second redo shortcut, puts the polygon back and leaves nothing
    // more to redo.
    QTest::keyClick(&f.window(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&f.window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.ws().imagesContent[0].polygones.size(), 1u);
    EXPECT_FALSE(action(f.window(), "Retablir1")->isEnabled());
}

TEST(EditMenu, CtrlDCopiesThePreviousImagesShapesAsOneStep)
{
    EditFixture f;
    drawPolygon(f.window(), {{1, 1}, {30, 1}, {30, 20}});
    // PageDown moves to the second image. Ctrl+D then copies image 0's polygon, and one Ctrl+Z
    // removes the copy while image 0 keeps its own.
    QTest::keyClick(&f.window(), Qt::Key_PageDown);
    ASSERT_EQ(f.ws().indexImage, 1);
    QTest::keyClick(&f.window(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(f.ws().imagesContent[1].polygones.size(), 1u);
    EXPECT_EQ(f.ws().imagesContent[1].polygones[0].points, f.ws().imagesContent[0].polygones[0].points);
    QTest::keyClick(&f.window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.ws().imagesContent[1].polygones.empty());
    EXPECT_EQ(f.ws().imagesContent[0].polygones.size(), 1u);
}

TEST(EditMenu, CaptionsInBothLanguages)
{
    WindowFixture f;
    f.show();
    // French captions show by default. Setting langue to 1 and calling changelangue switches them
    // to English.
    EXPECT_EQ(f.window().findChild<QMenu*>("Edition1")->title(), "Édition");
    EXPECT_EQ(action(f.window(), "Annuler1")->text(), "Annuler");
    f.ws().langue = 1;
    f.window().changelangue();
    EXPECT_EQ(f.window().findChild<QMenu*>("Edition1")->title(), "Edit");
    EXPECT_EQ(action(f.window(), "Retablir1")->text(), "Redo");
    EXPECT_EQ(action(f.window(), "Copierlesformesdelimageprecedente1")->text(), "Copy the shapes of the previous image");
    // Redo answers to both Ctrl+Y and Ctrl+Shift+Z, in that order.
    EXPECT_EQ(action(f.window(), "Retablir1")->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
}

TEST(EditMenu, WorkLeftByAKilledWindowIsOfferedAtTheNextStartAndComesBack)
{
    TempDir data;
    const auto recovery = data / "recovery";
    const auto photos = data / "photos";
    writeGeneratedJpegs(photos, 2, 64, 48);
    {
        // Both windows share the recovery folder and the quick autosave.
        WindowFixture first(MainWindowOptions{{}, {}, recovery, {}, quickAutosave});
        first.show();
        first.openFolder(photos);
        drawPolygon(first.window(), {{1, 1}, {30, 1}, {30, 20}});
        // Waits up to 5 s for the autosave to write this folder's recovery file before the window
        // is destroyed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(recoveryFileFor(recovery, photos)); }, 5000))
            << "the autosave timer has run";
    }  // gone without its close handler

    WindowFixture second(MainWindowOptions{{}, {}, recovery, {}, quickAutosave});
    // The folder to open is set before show, so the offer comes up as the window appears.
    second.window().openAtStartup({photos, {}, {}});
    // Created before show so it is already polling when the offer's box opens. The 300 ms wait
    // gives it time to answer.
    QuestionAnswerer answerer(QMessageBox::Ok);
    second.show();
    QTest::qWait(300);
    EXPECT_TRUE(answerer.text.startsWith("Des annotations de ce dossier")) << answerer.text.toStdString();
    ASSERT_EQ(second.ws().imagesContent.size(), 2u);
    ASSERT_EQ(second.ws().imagesContent[0].polygones.size(), 1u);
    EXPECT_EQ(second.ws().imagesContent[0].polygones[0].points, (std::vector<TPoint>{{1, 1}, {30, 1}, {30, 20}}));
    EXPECT_TRUE(second.window().isWindowModified());
    EXPECT_TRUE(action(second.window(), "Annuler1")->isEnabled());
    // Activated and settled so that Ctrl+Z reaches the window. A single undo must clear the
    // restored polygon, so the restore counts as one step.
    second.window().activateWindow();
    second.settle();
    QTest::keyClick(&second.window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(second.ws().imagesContent[0].polygones.empty()) << "the restore is one step";
}

// Ctrl+O from another folder, through the real folder dialog: one offer, and what it decides holds.
TEST(EditMenu, CtrlOToAFolderWithSavedWorkOffersItOnceAndTheRestoredWorkGoesOnBeingSaved)
{
    // Runs once accepting the offer and once declining it, each time in fresh folders.
    for (const bool accept : {true, false}) {
        TempDir data;
        const auto recovery = data / "recovery";
        const auto others = data / "others";
        const auto photos = data / "photos";
        writeGeneratedJpegs(others, 1, 64, 48);
        writeGeneratedJpegs(photos, 2, 64, 48);
        const std::vector<TPoint> triangle{{1, 1}, {30, 1}, {30, 20}};
        {
            WindowFixture first(MainWindowOptions{{}, {}, recovery, {}, quickAutosave});
            first.show();
            first.openFolder(photos);
            drawPolygon(first.window(), triangle);
            ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(recoveryFileFor(recovery, photos)); }, 5000));
        }  // killed: the work is only in the recovery file
        // The recovery file's path, kept so the test can check what is written after the restore.
        const auto file = recoveryFileFor(recovery, photos);

        WindowFixture second(MainWindowOptions{{}, {}, recovery, {}, quickAutosave});
        second.show();
        second.openFolder(others);
        // Steps in order: the folder dialog picks photos, then the offer's box is confirmed or
        // declined.
        DialogScript script;
        script.choosePath(photos);
        accept ? script.confirmMessage() : script.declineMessage();
        second.window().activateWindow();
        second.settle();
        // Ctrl+O opens the real folder dialog, which the script answers from inside the dialog's
        // event loop.
        QTest::keyClick(&second.window(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(script.finished()) << script.unexpected.join(" | ").toStdString();
        QTest::qWait(300);  // a second offer would come from a posted call
        // Exactly one message means the offer came only once.
        EXPECT_EQ(script.messages.size(), 1) << accept;
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(" | ").toStdString();
        ASSERT_EQ(second.ws().directory, photos);
        if (accept) {
            ASSERT_EQ(second.ws().imagesContent[0].polygones.size(), 1u);
            drawPolygon(second.window(), {{2, 2}, {40, 2}, {40, 30}});
            // When accepted, a second polygon drawn after the restore must reach the same recovery
            // file, which then holds both polygons with the restored triangle first.
            EXPECT_TRUE(QTest::qWaitFor([&] { return recoveryPolygonCount(file, second.ws().images) == 2; }, 5000))
                << "the restored work stays in its recovery file";
            const auto kept = readRecoveryFile(file, second.ws().images);
            ASSERT_EQ(kept[0].polygons.polygones.size(), 2u) << "and what follows it is saved there too";
            EXPECT_EQ(kept[0].polygons.polygones[0].points, triangle);
        } else {
            EXPECT_TRUE(second.ws().imagesContent[0].polygones.empty());
            // When declined, nothing is restored, and a file exists at previousRecoveryOf(file).
            EXPECT_TRUE(std::filesystem::exists(previousRecoveryOf(file)));
        }
    }
}

// Closing with work not exported asks first: Yes runs Ctrl+S (a cancelled save cancels the close), No
// closes (the recovery file keeps the work), Cancel stays.
TEST(EditMenu, ClosingWithWorkNotExportedOffersToExportItFirst)
{
    // The answers carry the QMessageBox values, so clickInBox can take them as ints.
    enum Answer { Yes = QMessageBox::Yes, No = QMessageBox::No, Cancel = QMessageBox::Cancel };
    struct Case {
        const char* name;
        bool changed;
        Answer answer;
        bool saveChosen;
        bool closed;
    };
    // Columns: whether a polygon is drawn, the button clicked, whether the save dialog picks a
    // file, and whether close() must succeed.
    const std::vector<Case> cases{
        {"nothing to export: no question", false, Yes, false, true},
        {"yes, saved", true, Yes, true, true},
        {"yes, the save dialog cancelled", true, Yes, false, false},
        {"no", true, No, false, true},
        {"cancel", true, Cancel, false, false},
    };
    for (const Case& c : cases) {
        EditFixture f;
        // English captions, so the question's text can be compared below.
        f.ws().langue = 1;
        f.window().changelangue();
        if (c.changed)
            drawPolygon(f.window(), {{1, 1}, {30, 1}, {30, 20}});
        const auto file = f.work / "work.json";
        DialogScript script;
        // The scripted dialogs: first the question; on Yes, the save dialog either picks the file
        // or is cancelled; after a save, the confirmation box.
        if (c.changed) {
            script.clickInBox(c.answer);
            if (c.answer == Yes)
                c.saveChosen ? script.choosePath(file) : script.cancelPathDialog();
            if (c.saveChosen)
                script.acceptMessage();  // "Saved!"
        }
        // close() returns whether the window closed. The scripted dialogs are answered while it
        // runs.
        const bool closed = f.window().close();
        EXPECT_TRUE(script.finished()) << c.name << ": " << script.unexpected.join(" | ").toStdString();
        EXPECT_EQ(closed, c.closed) << c.name;
        // The JSON file exists only when the save dialog chose it.
        EXPECT_EQ(std::filesystem::exists(file), c.saveChosen) << c.name;
        if (c.changed) {
            EXPECT_EQ(script.messages.value(0), "Some changes have not been exported to VIA format. Export them before closing?")
                << c.name;
        }
        // A close that did not happen keeps the modified mark.
        if (c.changed && !c.closed) {
            EXPECT_TRUE(f.window().isWindowModified()) << c.name;
        }
    }
}

TEST(EditMenu, TheItemsNameTheStepAnUndoOrARedoWouldTake)
{
    EditFixture f;
    // runNamedStep names the step with Text::Button2Caption. The undo item shows that name after a
    // colon, while redo, with nothing to redo, keeps its bare caption.
    f.window().runNamedStep(Text::Button2Caption, [&] { drawPolygon(f.window(), {{1, 1}, {9, 1}, {9, 9}}); });
    EXPECT_EQ(action(f.window(), "Annuler1")->text(), "Annuler : Terminer le polygone");
    EXPECT_EQ(action(f.window(), "Retablir1")->text(), "Rétablir");
    drawPolygon(f.window(), {{20, 1}, {29, 1}, {29, 9}});  // unnamed: the name is not carried over
    EXPECT_EQ(action(f.window(), "Annuler1")->text(), "Annuler");
    // Undoing the unnamed step puts the named one back on top, and the undo item shows its name
    // again.
    f.window().findChild<EditMenu*>()->undo();
    EXPECT_EQ(action(f.window(), "Annuler1")->text(), "Annuler : Terminer le polygone");
    f.ws().langue = 1;
    f.window().changelangue();
    // The step's name follows the language switch.
    EXPECT_EQ(action(f.window(), "Annuler1")->text(), "Undo: Finish the polygon");
    f.window().findChild<EditMenu*>()->undo();
    EXPECT_EQ(action(f.window(), "Annuler1")->text(), "Undo");
    // Once the named step is undone too, undo has nothing left, and redo shows the name of the
    // step it would take.
    EXPECT_EQ(action(f.window(), "Retablir1")->text(), "Redo: Finish the polygon");
}
