// The File menu: its items in the core's order (the language switch addresses them by
// position), each running its command, and the keyboard shortcuts of image tools.
#include "desktop/main_window.hpp"

#include "desktop/export_buttons.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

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
        UiCommand run = command.run;
        if (position == openFolderItem) {
            // The same folder opened again is read again (and starts a new history); a cancelled
            // dialog leaves the view, the history and the unsaved-work mark as they were.
            run = [this, open = command.run](Workspace& ws, Ui& ui) {
                const Outcome outcome = open(ws, ui);
                if (outcome != Outcome::Cancelled)
                    shownFolder_.clear();
                return outcome;
            };
        }
        connect(item, &QAction::triggered, this, [this, position, scope = command.scope, run] {
            if (runUiCommand(scope, run) == Outcome::Done && position == exportViaItem)
                emit viaExported();
        });
    }
    menuItem(openFolderItem)->setShortcut(QKeySequence::Open);
    menuItem(importViaItem)->setShortcut(Qt::CTRL | Qt::Key_I);
    menuItem(exportViaItem)->setShortcut(QKeySequence::Save);
    wireExportButtons(*this);
}

QAction* MainWindow::menuItem(int position) const
{
    const auto items = fichier1_->actions();
    return position >= 0 && position < items.size() ? items[position] : nullptr;
}

}  // namespace tracewell
