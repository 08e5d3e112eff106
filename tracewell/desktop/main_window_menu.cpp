// The File menu: its items in the core's order (the language switch addresses them by
// position), each running its command, and the keyboard shortcuts of image tools; the offer to
// export to VIA before closing, or opening another folder, with work not exported.
#include "desktop/main_window.hpp"

#include "foundations/texts.hpp"
#include "desktop/in_place_saving.hpp"
#include "desktop/work_keeping.hpp"
#include "desktop/qt_ui.hpp"

#include <algorithm>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

namespace tracewell {

void MainWindow::buildMenu()
{
    menuBar()->setObjectName("MainMenu1");
    fichier1_ = menuBar()->addMenu(QString());
    fichier1_->setObjectName("Fichier1");
    const std::vector<MenuCommand>& commands = fileMenuCommands();
    for (const MenuCommand& command : commands) {
        QAction* item = fichier1_->addAction(QString());
        item->setObjectName(command.objectName);
        item->setShortcut(QKeySequence::fromString(QString::fromLatin1(command.shortcut), QKeySequence::PortableText));
        connect(item, &QAction::triggered, this, [this, &command] {
            if (command.role == MenuRole::OpensFolder) {
                if (isWindowModified() && !exportBeforeLeaving(Text::ExportBeforeOpening))
                    return;
                // The row's command, with the images after the first checked behind the window.
                runFolderOpening([&] { return openFolderChecking(*ui_); });
                ui_->progress({});
                return;
            }
            Outcome outcome = Outcome::Failed;
            runNamedStep(command.caption, [&] { outcome = runUiCommand(command.scope, command.run); });
            if (outcome == Outcome::Done && command.role == MenuRole::MarksExported)
                emit viaExported();
        });
    }
    // After the table's rows, whose positions the language switch addresses.
    inPlace_ = new InPlaceSaving(*this, *fichier1_);
}

bool MainWindow::exportBeforeLeaving(Text question)
{
    const auto text = [this](Text id) { return QString::fromStdString(tracewell::tr(id, ws_.langue)); };
    const bool inPlace = inPlace_->active();
    const Text asked = !inPlace                              ? question
                       : question == Text::ExportBeforeClosing ? Text::SaveInPlaceBeforeClosing
                                                               : Text::SaveInPlaceBeforeOpening;
    QMessageBox box(QMessageBox::Question, productName, text(asked),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.button(QMessageBox::Yes)->setText(text(Text::YesButton));
    box.button(QMessageBox::No)->setText(text(Text::NoButton));
    box.button(QMessageBox::Cancel)->setText(text(Text::CancelButton));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        (inPlace ? inPlace_->item() : exportViaItem())->trigger();  // Ctrl+Shift+S or Ctrl+S, its messages
        return !isWindowModified();
    case QMessageBox::No: return true;  // the recovery file keeps the work
    default: return false;
    }
}

void MainWindow::runNamedStep(Text name, const std::function<void()>& run)
{
    if (workKeeping_ != nullptr)
        workKeeping_->runNamed(name, run);
    else
        run();
}

QAction* MainWindow::exportViaItem() const
{
    const std::vector<MenuCommand>& commands = fileMenuCommands();
    const auto row = std::find_if(commands.begin(), commands.end(),
                                  [](const MenuCommand& c) { return c.role == MenuRole::MarksExported; });
    return menuItem(static_cast<int>(row - commands.begin()));
}

QAction* MainWindow::menuItem(int position) const
{
    const auto items = fichier1_->actions();
    return position >= 0 && position < items.size() ? items[position] : nullptr;
}

}  // namespace tracewell
