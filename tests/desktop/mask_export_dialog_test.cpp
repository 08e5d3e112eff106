// The mask export dialog driven as a user drives it, with a stand-in for stencilor that waits for
// the test, so the dialog can be looked at while it runs.
#include "desktop/mask_export_dialog.hpp"
#include "model/workspace.hpp"
#include "support/fake_ui.hpp"
#include "modal_answer.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Builds three pictures, a job folder (ws.direxe) and a destination folder in a TempDir, plus a
// shell script at tmp/stencilor that the dialog runs with the job folder as its working directory,
// where it waits for go and writes masks/; FakeUi answers folder prompts from its folderAnswers
// queue and records what the dialog reports.
class MaskExportDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(tmp / "photos");
        fs::create_directories(tmp / "job");
        fs::create_directories(tmp / "chosen");
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            writeTextFile(tmp / "photos" / name, "picture");
        ws.directory = tmp / "photos";
        ws.direxe = tmp / "job";
        ws.images = {"a.jpg", "b.jpg", "c.jpg"};
        ws.imagesContent.resize(3);
        // Only b.jpg gets a polygon; its six coordinates come back in b.jpg.txt in the export
        // test.
        ws.imagesContent[1].polygones = {{{{10, 20}, {30, 40}, {50, 60}}, "cat"}};
        // Reports one image done, then waits for "go" before the two others.
        writeScript(tmp / "stencilor", "echo 'processing : a.jpg ...'\n"
                                       "while [ ! -e go ]; do sleep 0.01; done\n"
                                       "echo 'processing : b.jpg ...'\necho 'processing : c.jpg ...'\n"
                                       "touch masks/a.png masks/b.png masks/c.png\n");
    }

    template <typename W>
    W* child(const char* name)
    {
        // EXPECT rather than ASSERT so the helper can return a value: a missing widget records a
        // failure naming it, and null is returned.
        W* widget = dialog.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void choose(const char* list, const QString& colour)
    {
        auto* box = child<QComboBox>(list);
        // findText gives -1 for an unknown colour, which clears the selection, so the ASSERT
        // catches a misspelt name; an ASSERT in this void helper leaves only the helper, not the
        // test.
        box->setCurrentIndex(box->findText(colour));
        ASSERT_EQ(box->currentText(), colour);
    }

    // Opens the dialog, lets `whileOpen` act on it, and returns its result code.
    int run(std::function<void()> whileOpen)
    {
        // A zero-delay single shot fires only once exec() has started its event loop, so whileOpen
        // acts on the shown dialog; exec() returns only after something in whileOpen ends the
        // dialog.
        QTimer::singleShot(0, [&] { whileOpen(); });
        return dialog.exec();
    }

    TempDir tmp;
    Workspace ws;
    FakeUi ui;
    // Declared last so that tmp, ws and ui, which it takes, are built before it.
    MaskExportDialog dialog{ws, ui, tmp / "stencilor"};
};

// -1 marks a value never read, so a watch that never fired fails the done and total checks.
struct WorkingState {
    bool noticeShown = false;
    bool inputsHidden = false;
    int done = -1;
    int total = -1;
};

TEST_F(MaskExportDialogTest, ExportsWithTheChosenSettingsShowsProgressAndClosesOnceSaved)
{
    ws.langue = 1;
    ui.folderAnswers.push_back(tmp / "chosen");
    WorkingState seen;
    // Runs inside the dialog's own processing while stencilor waits: the event loop is alive.
    QTimer watch;
    // Polls every 5 ms; it acts only once the dialog is working and the bar shows one image done,
    // which the script's first echo gives before it blocks.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!dialog.working() || child<QProgressBar>("ProgressBar1")->value() < 1)
            return;
        watch.stop();
        seen.noticeShown = child<QLabel>("Label7")->isVisible() && child<QLabel>("Label7")->text() == "Please wait ...";
        seen.inputsHidden = !child<QPushButton>("Button1")->isVisible() && !child<QPushButton>("Button2")->isVisible() &&
                            !child<QComboBox>("ColorBox1")->isVisible() && !child<QSpinBox>("SpinEdit2")->isVisible();
        seen.done = child<QProgressBar>("ProgressBar1")->value();
        seen.total = child<QProgressBar>("ProgressBar1")->maximum();
        // Creating go in the job folder releases the script to report b.jpg and c.jpg and write
        // the masks.
        writeTextFile(tmp / "job" / "go", "");
    });
    const int result = run([&] {
        EXPECT_EQ(child<QLabel>("Label1")->text(), "Masks color");
        EXPECT_FALSE(child<QLabel>("Label7")->isVisible());
        EXPECT_EQ(child<QComboBox>("ColorBox1")->currentText(), "White");
        EXPECT_EQ(child<QComboBox>("ColorBox2")->currentText(), "Black");
        EXPECT_FALSE(child<QPushButton>("Button3")->isVisible());
        choose("ColorBox1", "Red");
        choose("ColorBox2", "White");
        child<QSpinBox>("SpinEdit1")->setValue(30);
        child<QSpinBox>("SpinEdit2")->setValue(100);
        // Started just before the click, since the click returns only after the export; the watch
        // is the one place that sees the dialog mid-run.
        watch.start(5);
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    });

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(seen.noticeShown);
    EXPECT_TRUE(seen.inputsHidden);
    EXPECT_EQ(seen.done, 1);
    EXPECT_EQ(seen.total, 3);
    // One CRLF line each: ColorBox1's colour as R,G,B (Red is 255,0,0), ColorBox2's (White is
    // 255,255,255), then SpinEdit1 and SpinEdit2.
    EXPECT_EQ(readTextFile(tmp / "job" / "params.txt"), "255,0,0\r\n255,255,255\r\n30\r\n100\r\n");
    // Points are written as X|Y pairs, each value followed by a bar.
    EXPECT_EQ(readTextFile(tmp / "job" / "polygons" / "b.jpg.txt"), "10|20|30|40|50|60|\r\n");
    EXPECT_TRUE(fs::exists(tmp / "chosen" / "masks" / "c.png"));
    EXPECT_EQ(ui.shown, std::vector<std::string>{"Saved !"});
}

TEST_F(MaskExportDialogTest, ARefusedDestinationLeavesTheDialogOpenAndReadyInItsLanguage)
{
    ws.langue = 0;
    // go exists from the start so the script runs straight through; the masks folder already in
    // the destination is what makes the dialog refuse it.
    writeTextFile(tmp / "job" / "go", "");
    fs::create_directories(tmp / "chosen" / "masks");
    ui.folderAnswers.push_back(tmp / "chosen");
    bool readyAgain = false;
    QString closeText;
    run([&] {
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        readyAgain = dialog.isVisible() && child<QPushButton>("Button1")->isVisible() &&
                     child<QSpinBox>("SpinEdit1")->isVisible() && !child<QLabel>("Label7")->isVisible();
        closeText = child<QPushButton>("Button2")->text();
        QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    });
    EXPECT_TRUE(readyAgain);
    EXPECT_EQ(closeText, "Fermer");
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erreur ! un dossier nommé \"masks\" existe dans ce dossier !"});
    EXPECT_TRUE(fs::exists(tmp / "job" / "masks" / "a.png"));  // there for a second try
}

// stencilor never finishes here: Cancel while it runs stops it, says so, and the dialog is ready again.
TEST_F(MaskExportDialogTest, CancelWhileStencilorRunsStopsItAndKeepsTheDialogOpen)
{
    ws.langue = 1;
    ui.folderAnswers.push_back(tmp / "chosen");
    bool stopShown = false;
    QTimer watch;
    // go is never written here, so the script blocks until Button3 stops it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!dialog.working() || child<QProgressBar>("ProgressBar1")->value() < 1)
            return;
        watch.stop();
        auto* stop = child<QPushButton>("Button3");
        stopShown = stop->isVisible() && stop->text() == "Cancel";
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    bool readyAgain = false;
    run([&] {
        watch.start(5);
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        readyAgain = dialog.isVisible() && child<QPushButton>("Button1")->isVisible() &&
                     !child<QPushButton>("Button3")->isVisible();
        QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    });
    EXPECT_TRUE(stopShown);
    EXPECT_TRUE(readyAgain);
    // Exactly one error, no success message and the queued folder answer left unused show that a
    // stopped run never reaches the destination prompt.
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("was stopped at your request."), std::string::npos) << ui.errors[0];
    EXPECT_TRUE(ui.messages.empty()) << "no \"Saved !\"";
    EXPECT_EQ(ui.folderAnswers.size(), 1u) << "no destination asked";
}

// The dialog is kept between openings; the export hides its buttons while it runs, and the focus
// they lost must not stay on "Fermer" for the next opening's Enter.
TEST_F(MaskExportDialogTest, EnterExportsAtEveryOpening)
{
    // go is written up front so neither opening waits.
    writeTextFile(tmp / "job" / "go", "");
    ui.folderAnswers.push_back(tmp / "chosen");
    ASSERT_EQ(run([&] { QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton); }), QDialog::Accepted);
    // Removed so that a new params.txt proves the second opening's Return started an export.
    fs::remove(tmp / "job" / "params.txt");
    ui.folderAnswers.push_back(std::nullopt);  // the second export stops at the destination
    QWidget* focused = nullptr;
    run([&] {
        // Read before the key press: the reopened dialog must give the focus to Button1, so Return
        // triggers the export.
        focused = dialog.focusWidget();
        QTest::keyClick(focused, Qt::Key_Return);
        QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    });
    EXPECT_EQ(focused, child<QPushButton>("Button1")) << (focused ? focused->objectName().toStdString() : "none");
    EXPECT_TRUE(fs::exists(tmp / "job" / "params.txt")) << "Enter exported";
}

TEST_F(MaskExportDialogTest, ASystemColourIsWrittenWithTheValueItHasAtExportTime)
{
    writeTextFile(tmp / "job" / "go", "");
    ui.folderAnswers.push_back(std::nullopt);
    // Kept to restore later; changing Highlight after it is chosen shows the colour is read at the
    // click, not at the choice.
    const QPalette before = QApplication::palette();
    run([&] {
        choose("ColorBox2", "Highlight");
        QPalette changed = before;
        changed.setColor(QPalette::Highlight, QColor(1, 2, 3));
        QApplication::setPalette(changed);
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    });
    // Restored before the check, so a failing expectation cannot leave the changed palette to
    // later tests.
    QApplication::setPalette(before);
    // Highlight, chosen and then set to 1,2,3, is written as 1,2,3; the untouched spin boxes give
    // 0.
    EXPECT_EQ(readTextFile(tmp / "job" / "params.txt"), "255,255,255\r\n1,2,3\r\n0\r\n0\r\n");
}

}  // namespace
