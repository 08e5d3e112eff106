// The File menu as the core's table builds it: every item runs its own command, and what a command
// may change is undone as one step.
#include "dialog_script.hpp"
#include "window_fixture.hpp"

#include "app/format_table.hpp"
#include "desktop/shapes_panel.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QAction>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

struct FileMenuFixture : WindowFixture {
    FileMenuFixture()
    {
        writeGeneratedJpegs(work / "photos", 2, 64, 48);
        show();
        openFolder(work / "photos");
        ws().imagesContent[0].polygones.push_back({{{1, 1}, {30, 1}, {30, 20}}, "toit"});
        ws().pointsImages[0].points.push_back({{20, 5}, "nez", 0});  // in the polygon: no keypoint warnings
        ws().rectangles[1].rectangles.push_back({{2, 2}, {9, 9}, "porte"});
        refresh();
    }
    void refresh() { window().runCommand(ChangeScope::AllImages, [] { return Outcome::Done; }); }
    QAction* undo() { return window().findChild<QAction*>("Annuler1"); }

    DialogScript script;
};

struct FileMenuItem : testing::TestWithParam<int> {};

// The commands that end with their closing message also when their folder dialog is cancelled:
// the message's first words.
QString closingMessageWhenCancelled(const std::string& objectName)
{
    if (objectName == "ImporterauformatLabelMe1")
        return "Importé !";
    if (objectName == "ExporterauformatCOCOTXT1" || objectName == "ExporterauformatYOLOTXTPOlygones1")
        return "Terminé !";
    return {};
}

}  // namespace

// Each item asks for its file or folder first; cancelled there, it changes nothing.
TEST_P(FileMenuItem, AsksItsPathAndCancelledChangesNothing)
{
    FileMenuFixture f;
    const MenuCommand& command = fileMenuCommands().at(static_cast<std::size_t>(GetParam()));
    const QString closing = closingMessageWhenCancelled(command.objectName);
    QAction* item = f.window().menuItem(GetParam());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->objectName(), command.objectName);
    EXPECT_EQ(item->text().toStdString(), tr(command.caption, 0));
    const bool undoable = f.undo()->isEnabled();
    const Workspace before = f.ws();

    f.script.cancelPathDialog();
    if (!closing.isEmpty())
        f.script.acceptMessage();
    item->trigger();
    ASSERT_TRUE(f.script.finished()) << command.objectName << ": " << f.script.unexpected.join("\n").toStdString();
    if (closing.isEmpty()) {
        EXPECT_TRUE(f.script.messages.isEmpty()) << command.objectName;
    } else {
        ASSERT_EQ(f.script.messages.size(), 1) << command.objectName;
        EXPECT_TRUE(f.script.messages[0].startsWith(closing)) << f.script.messages[0].toStdString();
    }
    if (GetParam() != 0) {  // opening a folder starts from an empty workspace; the others leave it alone
        EXPECT_EQ(f.ws().imagesContent, before.imagesContent) << command.objectName;
        EXPECT_EQ(f.ws().pointsImages, before.pointsImages) << command.objectName;
        EXPECT_EQ(f.ws().rectangles, before.rectangles) << command.objectName;
        EXPECT_EQ(f.undo()->isEnabled(), undoable) << command.objectName;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, FileMenuItem, testing::Range(0, static_cast<int>(fileMenuCommands().size())));

// An import may fill any image, not only the one shown: undo takes all of it back.
TEST(FileMenu, AnImportIsUndoneOnEveryImage)
{
    FileMenuFixture f;
    f.script.choosePath(f.work / "work.json").acceptMessage();
    f.window().menuItem(2)->trigger();
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    f.openFolder(f.work / "photos");
    ASSERT_TRUE(f.ws().rectangles[1].rectangles.empty());
    ASSERT_EQ(f.ws().indexImage, 0);

    f.script.choosePath(f.work / "work.json").answerClass("default").answerClass("default").acceptMessage();
    f.window().menuItem(1)->trigger();
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    ASSERT_EQ(f.ws().pointsImages[0].points.size(), 1u);
    ASSERT_EQ(f.ws().rectangles[1].rectangles.size(), 1u);

    ASSERT_TRUE(f.undo()->isEnabled());
    f.undo()->trigger();
    EXPECT_TRUE(f.ws().imagesContent[0].polygones.empty());
    EXPECT_TRUE(f.ws().pointsImages[0].points.empty());
    EXPECT_TRUE(f.ws().rectangles[1].rectangles.empty());
}

// Work not exported is spoken of before another folder opens, as at a close: Cancel keeps the
// folder, No opens the other one (the recovery file keeps the work), Yes exports first. The
// classes of the folder then are the new folder's.
TEST(FileMenu, OpeningAnotherFolderWithWorkNotExportedAsksFirst)
{
    enum Answer { Yes = QMessageBox::Yes, No = QMessageBox::No, Cancel = QMessageBox::Cancel };
    const struct {
        const char* name;
        Answer answer;
        bool opened;
    } cases[] = {{"cancel", Cancel, false}, {"no", No, true}, {"yes", Yes, true}};
    for (const auto& c : cases) {
        FileMenuFixture f;
        writeGeneratedJpegs(f.work / "other", 1, 32, 32);
        f.window().runCommand(ChangeScope::CurrentImage, [&] {
            f.ws().imagesContent[0].polygones.push_back({{{1, 1}, {9, 1}, {9, 9}}, "toit"});
            updateClasses(f.ws());
            return Outcome::Done;
        });
        ASSERT_TRUE(f.window().isWindowModified());
        f.script.clickInBox(c.answer);
        if (c.answer == Yes)
            f.script.choosePath(f.work / "work.json").acceptMessage();
        if (c.opened)
            f.script.choosePath(f.work / "other");
        f.window().menuItem(0)->trigger();
        ASSERT_TRUE(f.script.finished()) << c.name << ": " << f.script.unexpected.join("\n").toStdString();
        EXPECT_EQ(f.script.messages.value(0),
                  "Des modifications n'ont pas été exportées au format VIA. Les exporter avant d'ouvrir un autre dossier ?")
            << c.name;
        EXPECT_EQ(f.ws().directory, f.work / (c.opened ? "other" : "photos")) << c.name;
        EXPECT_EQ(fs::exists(f.work / "work.json"), c.answer == Yes) << c.name;
        EXPECT_EQ(f.window().shapesPanel().classList().count(), c.opened ? 0 : 3) << c.name;
    }
}

// Only a folder really opened starts a new history: a cancelled dialog keeps the undo steps and
// the mark of work not exported yet.
TEST(FileMenu, TheFolderDialogCancelledKeepsTheHistory)
{
    FileMenuFixture f;
    f.window().runCommand(ChangeScope::CurrentImage, [&] {
        f.ws().imagesContent[0].polygones.clear();
        return Outcome::Done;
    });
    ASSERT_TRUE(f.undo()->isEnabled());
    ASSERT_TRUE(f.window().isWindowModified());

    f.script.clickInBox(QMessageBox::No).cancelPathDialog();
    f.window().menuItem(0)->trigger();
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_TRUE(f.undo()->isEnabled());
    EXPECT_TRUE(f.window().isWindowModified());

    f.script.clickInBox(QMessageBox::No).choosePath(f.work / "photos");
    f.window().menuItem(0)->trigger();
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_FALSE(f.undo()->isEnabled());
    EXPECT_FALSE(f.window().isWindowModified());
}
