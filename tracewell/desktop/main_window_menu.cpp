// The File menu: its sixteen items in their fixed order (the language switch addresses them by
// position), the commands that exist wired, and the keyboard shortcuts of image tools.
#include "desktop/main_window.hpp"

#include "app/format_table.hpp"
#include "app/open_folder_command.hpp"
#include "desktop/file_menu.hpp"
#include "desktop/qt_ui.hpp"
#include "formats/via_export.hpp"
#include "formats/via_import.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tracewell {

void MainWindow::buildMenu()
{
    menuBar()->setObjectName("MainMenu1");
    fichier1_ = menuBar()->addMenu(QString());
    fichier1_->setObjectName("Fichier1");
    for (const MenuCommand& command : fileMenuCommands())
        fichier1_->addAction(QString())->setObjectName(command.objectName);

    QAction* open = menuItem(0);
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] {
        shownFolder_.clear();  // the same folder opened again is read again
        runCommand(ChangeScope::AllImages, [this] { return openImageFolder(ws_, *ui_); });
    });
    QAction* importViaItem = menuItem(1);
    importViaItem->setShortcut(Qt::CTRL | Qt::Key_I);
    connect(importViaItem, &QAction::triggered, this, [this] {
        runCommand(ChangeScope::AllImages, [this] { return importVia(ws_, *ui_); });
    });
    QAction* exportViaItem = menuItem(2);
    exportViaItem->setShortcut(QKeySequence::Save);
    connect(exportViaItem, &QAction::triggered, this, [this] {
        if (runCommand(ChangeScope::CurrentImage, [this] { return exportVia(ws_, *ui_); }) == Outcome::Done)
            emit viaExported();
    });
    wireFileMenu(*this);
}

QAction* MainWindow::menuItem(int position) const
{
    const auto items = fichier1_->actions();
    return position >= 0 && position < items.size() ? items[position] : nullptr;
}

}  // namespace tracewell
