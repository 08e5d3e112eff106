#include "dialog_script.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace tracewell {

DialogScript::DialogScript()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(10);
}

DialogScript& DialogScript::then(std::function<bool(QWidget&)> step)
{
    steps_.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::choosePath(const std::filesystem::path& path)
{
    return then([this, path](QWidget& shown) {
        auto* dialog = qobject_cast<QFileDialog*>(&shown);
        if (dialog == nullptr)
            return false;
        if (dialog->fileMode() != QFileDialog::Directory)
            nameFilters << dialog->nameFilters().join(";;");
        if (dialog->acceptMode() == QFileDialog::AcceptSave)
            presetNames << dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        // A folder dialog returns the folder it shows when no name is typed.
        // A file name is typed as the user types it: selectFile leaves a focused name box alone.
        if (dialog->fileMode() == QFileDialog::Directory) {
            dialog->setDirectory(QString::fromStdString(path.string()));
        } else {
            dialog->setDirectory(QString::fromStdString(path.parent_path().string()));
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path.filename().string()));
        }
        static_cast<QDialog*>(dialog)->accept();  // the file dialog checks the choice as its OK button does
        return true;
    });
}

DialogScript& DialogScript::cancelPathDialog()
{
    return then([](QWidget& shown) {
        auto* dialog = qobject_cast<QFileDialog*>(&shown);
        if (dialog != nullptr)
            dialog->reject();
        return dialog != nullptr;
    });
}

DialogScript& DialogScript::acceptMessage()
{
    return then([this](QWidget& shown) {
        auto* box = qobject_cast<QMessageBox*>(&shown);
        if (box == nullptr)
            return false;
        messages << box->text();
        box->accept();
        return true;
    });
}

DialogScript& DialogScript::declineMessage()
{
    return clickInBox(QMessageBox::Cancel);
}

DialogScript& DialogScript::confirmMessage()
{
    return clickInBox(QMessageBox::Ok);
}

DialogScript& DialogScript::clickInBox(int button)
{
    return then([this, button](QWidget& shown) {
        auto* box = qobject_cast<QMessageBox*>(&shown);
        QAbstractButton* clicked =
            box != nullptr ? box->button(static_cast<QMessageBox::StandardButton>(button)) : nullptr;
        if (clicked == nullptr)
            return false;
        messages << box->text();
        clicked->click();
        return true;
    });
}

DialogScript& DialogScript::answerClass(const QString& name)
{
    // The class dialog answered as a user does: the class typed where the keyboard focus is, then Enter.
    return then([name](QWidget& shown) {
        QWidget* focused = shown.objectName() == "TForm2" ? shown.focusWidget() : nullptr;
        if (focused == nullptr)
            return false;
        QTest::keyClicks(focused, name);
        QTest::keyClick(focused, Qt::Key_Return);
        return true;
    });
}

DialogScript& DialogScript::inDialog(const QString& objectName, std::function<void(QWidget&)> act)
{
    return then([objectName, act = std::move(act)](QWidget& shown) {
        if (shown.objectName() != objectName)
            return false;
        act(shown);
        return true;
    });
}

void DialogScript::poll()
{
    QWidget* shown = QApplication::activeModalWidget();
    if (shown == nullptr || !shown->isVisible() || acting_.contains(shown))
        return;
    if (shown->objectName() == "LongWorkProgress")
        return;  // shown while work goes on, not a question
    // The answer runs from a posted call: this timer does not fire again while its handler runs,
    // and an answer may run a command that opens the next dialogs from inside it.
    if (!steps_.empty()) {
        acting_.push_back(shown);
        QTimer::singleShot(0, shown, [this, shown] {
            // Taken off first, so dialogs opened from inside this answer get the next steps.
            auto step = std::move(steps_.front());
            steps_.pop_front();
            if (!step(*shown)) {
                steps_.push_front(std::move(step));
                noteUnexpected(*shown);
            }
            acting_.removeOne(shown);
        });
        return;
    }
    noteUnexpected(*shown);
}

// A dialog the test did not expect: noted and closed, so the test goes on and fails.
void DialogScript::noteUnexpected(QWidget& shown)
{
    const auto* box = qobject_cast<QMessageBox*>(&shown);
    const QString seen = QString(shown.metaObject()->className()) + " " + shown.objectName() + " " +
                         (box != nullptr ? box->text() : shown.windowTitle());
    if (unexpected.isEmpty() || unexpected.back() != seen)
        unexpected << seen;
    // done() also closes the dialogs that ignore Escape (their reject does nothing).
    if (auto* dialog = qobject_cast<QDialog*>(&shown))
        dialog->done(QDialog::Rejected);
    else
        QMetaObject::invokeMethod(&shown, "reject");
}

bool DialogScript::finished()
{
    const QDeadlineTimer deadline(60000);
    while (!steps_.empty() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return steps_.empty() && unexpected.isEmpty();
}

}  // namespace tracewell
