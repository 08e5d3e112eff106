/*
 * A directory-only file dialog that, on accept, offers to create a typed folder that does not
 * exist. It asks and reports in the language given at construction. The dialog closes only when
 * the folder exists or has just been made; a refused or failed creation leaves it open.
 * pickFolderMakingIt runs the dialog modally and returns the first selected path.
 */
#include "desktop/folder_dialog.hpp"

#include "desktop/qt_ui.hpp"
#include "foundations/texts.hpp"

#include <QAbstractButton>
#include <QFileInfo>
#include <QMessageBox>

#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

FolderDialog::FolderDialog(QWidget* parent, const fs::path& preset, int32_t langue)
    : QFileDialog(parent, QString(), QString::fromStdString(preset.string())), langue_(langue)
{
    setObjectName("FolderDialog");
    setFileMode(QFileDialog::Directory);
    // The check of the typed folder below lives in this dialog, not in a platform one.
    setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

void FolderDialog::accept()
{
    const QStringList chosen = selectedFiles();
    // An empty selection or a path that already exists goes straight to QFileDialog::accept.
    if (!chosen.isEmpty() && !QFileInfo::exists(chosen.front()) && !makeMissing(chosen.front()))
        return;
    QFileDialog::accept();
}

bool FolderDialog::makeMissing(const QString& folder)
{
    const auto text = [this](Text id) { return QString::fromStdString(tracewell::tr(id, langue_)); };
    const QString named = text(Text::FolderLead) + " \"" + folder + "\" ";
    QMessageBox ask(QMessageBox::Question, productName, named + text(Text::FolderMissingMakeIt),
                    QMessageBox::Yes | QMessageBox::No, this);
    // The Yes and No buttons take the program's own captions in place of Qt's.
    ask.button(QMessageBox::Yes)->setText(text(Text::YesButton));
    ask.button(QMessageBox::No)->setText(text(Text::NoButton));
    if (ask.exec() != QMessageBox::Yes)
        return false;
    std::error_code ec;
    // create_directories also makes every missing parent folder. This overload reports failure
    // through ec instead of throwing.
    fs::create_directories(fs::path(folder.toStdString()), ec);
    if (ec) {
        QMessageBox failed(QMessageBox::Critical, productName,
                           named + text(Text::FolderNotMade) + " " + QString::fromStdString(ec.message()),
                           QMessageBox::Ok, this);
        failed.exec();
        return false;
    }
    return true;
}

std::optional<fs::path> pickFolderMakingIt(QWidget* parent, const fs::path& preset, int32_t langue)
{
    FolderDialog dialog(parent, preset, langue);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fs::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace tracewell
