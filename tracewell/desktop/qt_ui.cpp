/*
 * Implements the Ui port with Qt widgets parented to one window. Message and confirm boxes pass
 * their text through boxText and take the product name as caption, and file and folder choices use
 * the platform dialogs. The class, conversion, chooser and warnings dialogs are each created on
 * first use and reused afterwards. Progress, waiting and repaint only forward to the hooks given
 * at construction, when those are set. The workspace is read only for its language.
 */
#include "desktop/qt_ui.hpp"

#include "desktop/warnings_dialog.hpp"
#include "desktop/class_chooser_dialog.hpp"
#include "desktop/class_conversion_dialog.hpp"
#include "desktop/class_dialog.hpp"
#include "desktop/folder_dialog.hpp"
#include "model/workspace.hpp"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace tracewell {

namespace {

QString fromPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// An empty string is how the Qt file dialogs report a cancel, so it maps to no path.
std::optional<std::filesystem::path> toPath(const QString& chosen)
{
    if (chosen.isEmpty())
        return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

void showBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text)
{
    QMessageBox box(icon, productName, boxText(text), QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

QString boxText(const std::string& text)
{
    QString converted = QString::fromStdString(text);
    // CRLF is replaced before a lone CR so that each Windows break becomes one line feed, not two:
    // "a\r\nb\rc" gives "a\nb\nc".
    converted.replace("\r\n", "\n");
    converted.replace('\r', '\n');
    return converted;
}

QtUi::QtUi(QWidget* parent, const Workspace& ws, Hooks hooks) : parent_(parent), ws_(ws), hooks_(std::move(hooks)) {}

void QtUi::message(const std::string& text)
{
    showBox(parent_, QMessageBox::NoIcon, text);
}

void QtUi::error(const std::string& text)
{
    showBox(parent_, QMessageBox::Critical, text);
}

void QtUi::warning(const std::string& text)
{
    showBox(parent_, QMessageBox::Warning, text);
}

bool QtUi::confirm(const std::string& text)
{
    QMessageBox box(QMessageBox::Question, productName, boxText(text), QMessageBox::Ok | QMessageBox::Cancel, parent_);
    // Any answer other than Ok, including Cancel or closing the box, gives false.
    return box.exec() == QMessageBox::Ok;
}

std::optional<std::filesystem::path> QtUi::openFile(const FileDialogRequest& request)
{
    return toPath(QFileDialog::getOpenFileName(parent_, QString::fromStdString(request.title),
                                               fromPath(request.initialFolder), QString::fromStdString(request.filter)));
}

std::optional<std::filesystem::path> QtUi::saveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(parent_, QString::fromStdString(request.title), fromPath(request.initialFolder),
                       QString::fromStdString(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A typed name without a suffix gets .json appended.
    dialog.setDefaultSuffix("json");
    if (!request.defaultName.empty())
        dialog.selectFile(QString::fromStdString(request.defaultName));
    // A cancel, or an accepted dialog with no file, gives no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return toPath(dialog.selectedFiles().front());
}

std::optional<std::filesystem::path> QtUi::pickFolder(const std::filesystem::path& preset)
{
    return pickFolderMakingIt(parent_, preset, ws_.langue);
}

ClassAnswer QtUi::askClass(const ClassRequest& request)
{
    // Made once and kept: the dialog is parented to the window, which owns and deletes it.
    if (classDialog_ == nullptr)
        classDialog_ = new ClassDialog(parent_);
    return classDialog_->ask(request);
}

std::optional<ConversionAnswer> QtUi::askClassConversion(const ConversionRequest& request)
{
    if (conversionDialog_ == nullptr)
        conversionDialog_ = new ClassConversionDialog(parent_);
    return conversionDialog_->ask(request);
}

std::optional<std::string> QtUi::chooseClass(const std::vector<std::string>& classes)
{
    if (chooserDialog_ == nullptr)
        chooserDialog_ = new ClassChooserDialog(parent_);
    return chooserDialog_->choose(classes);
}

std::optional<std::size_t> QtUi::chooseOne(const std::string& question, const std::vector<std::string>& choices)
{
    QStringList items;
    for (const std::string& choice : choices)
        items << QString::fromStdString(choice);
    bool ok = false;
    // With editing off, the answer is one of the items' texts, and the first item is preselected.
    const QString chosen = QInputDialog::getItem(parent_, QString(), boxText(question), items, 0, false, &ok);
    if (!ok)
        return std::nullopt;
    // The index is found by text, so when choices repeat, the index of the first match is
    // returned.
    return static_cast<std::size_t>(items.indexOf(chosen));
}

void QtUi::showWarnings(const std::vector<std::string>& lines)
{
    if (warnings_ == nullptr)
        warnings_ = new WarningsDialog(parent_);
    warnings_->showWarnings(lines, ws_.langue);
}

void QtUi::progress(const std::string& text)
{
    if (hooks_.progress)
        hooks_.progress(text);
}

void QtUi::waiting(const std::string& text)
{
    // Waiting shows in the same progress line as progress.
    progress(text);
}

void QtUi::repaint()
{
    if (hooks_.repaint)
        hooks_.repaint();
}

}  // namespace tracewell
