// The File menu: its items in the core's order (the language switch addresses them by
// position), each running its command, and the keyboard shortcuts of image tools; the offer to
// export to VIA before closing with work not exported.
#include "desktop/main_window.hpp"

#include "foundations/texts.hpp"
#include "desktop/export_buttons.hpp"
#include "desktop/qt_ui.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

namespace tracewell {

namespace {

// The items that do more than run their command.
constexpr int openFolderItem = 0;
constexpr int importViaItem = 1;
constexpr int exportViaItem = 2;

}  // namespace

void MainWindow::buildMenu()
{
    menuBar()->setObjectName("MainMenu1");
    fichier1_ = menuBar()->addMenu(QString());
    fichier1_->setObjectName("Fichier1");
    const std::vector<MenuCommand>& commands = fileMenuCommands();
    for (int position = 0; position < static_cast<int>(commands.size()); ++position) {
        const MenuCommand& command = commands[static_cast<std::size_t>(position)];
        QAction* item = fichier1_->addAction(QString());
        item->setObjectName(command.objectName);
        connect(item, &QAction::triggered, this, [this, position, scope = command.scope, run = command.run] {
            if (position == openFolderItem) {
                runFolderOpening([&] { return run(ws_, *ui_); });
                ui_->progress({});
                return;
            }
            if (runUiCommand(scope, run) == Outcome::Done && position == exportViaItem)
                emit viaExported();
        });
    }
    menuItem(openFolderItem)->setShortcut(QKeySequence::Open);
    menuItem(importViaItem)->setShortcut(Qt::CTRL | Qt::Key_I);
    menuItem(exportViaItem)->setShortcut(QKeySequence::Save);
    wireExportButtons(*this);
}

bool MainWindow::exportBeforeClosing()
{
    const auto text = [this](Text id) { return QString::fromStdString(tracewell::tr(id, ws_.langue)); };
    QMessageBox box(QMessageBox::Question, productName, text(Text::ExportBeforeClosing),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.button(QMessageBox::Yes)->setText(text(Text::YesButton));
    box.button(QMessageBox::No)->setText(text(Text::NoButton));
    box.button(QMessageBox::Cancel)->setText(text(Text::CancelButton));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        menuItem(exportViaItem)->trigger();  // Ctrl+S: its dialog, its messages
        return !isWindowModified();
    case QMessageBox::No: return true;  // the recovery file keeps the work
    default: return false;
    }
}

QAction* MainWindow::menuItem(int position) const
{
    const auto items = fichier1_->actions();
    return position >= 0 && position < items.size() ? items[position] : nullptr;
}

}  // namespace tracewell
