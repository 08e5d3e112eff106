// The window's folder dialog: a folder typed there that does not exist yet is offered to be made.
#include "dialog_script.hpp"
#include "window_fixture.hpp"

#include "desktop/qt_ui.hpp"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Types `folder` in the dialog's name box and presses its OK button, as a user does.
void typeFolder(QWidget& shown, const fs::path& folder)
{
    auto& dialog = static_cast<QDialog&>(shown);
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(folder.string()));
    dialog.accept();
}

}  // namespace

TEST(FolderDialog, ATypedFolderThatDoesNotExistIsOfferedToBeMade)
{
    WindowFixture f;
    f.show();
    const fs::path wanted = f.work / "exports" / "week 3";
    DialogScript script;
    // No: the dialog stays open, nothing is made; then yes.
    script.inDialog("FolderDialog", [&](QWidget& shown) {
        typeFolder(shown, wanted);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_FALSE(fs::exists(wanted));
        typeFolder(shown, wanted);
    });
    script.clickInBox(QMessageBox::No).clickInBox(QMessageBox::Yes);
    const auto chosen = f.window().ui().pickFolder(f.work.path());
    ASSERT_TRUE(script.finished()) << script.unexpected.join("\n").toStdString();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(fs::weakly_canonical(*chosen), fs::weakly_canonical(wanted));
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(script.messages.value(0), "Le dossier \"" + QString::fromStdString(wanted.string()) +
                                            "\" n'existe pas. Le créer ?");
}
