#include "desktop/edit_menu.hpp"

#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "editing/copy_previous_shapes.hpp"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace tracewell {

namespace {

// Autosave ticks this often: a change reaches the disk within two of them at most.
constexpr int autosaveMilliseconds = 1000;

}  // namespace

EditMenu::EditMenu(MainWindow& window, std::filesystem::path recoveryFolder)
    : QObject(&window), window_(window), keeper_(std::move(recoveryFolder))
{
    QMenu* menu = window.menuBar()->addMenu(QString());
    menu->setObjectName("Edition1");
    undo_ = menu->addAction(QString());
    undo_->setObjectName("Annuler1");
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = menu->addAction(QString());
    redo_->setObjectName("Retablir1");
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    menu->addSeparator();
    QAction* copy = menu->addAction(QString());
    copy->setObjectName("Copierlesformesdelimageprecedente1");
    copy->setShortcut(Qt::CTRL | Qt::Key_D);
    connect(undo_, &QAction::triggered, this, &EditMenu::undo);
    connect(redo_, &QAction::triggered, this, &EditMenu::redo);
    connect(copy, &QAction::triggered, this, &EditMenu::copyPrevious);

    connect(&window, &MainWindow::folderShown, this, &EditMenu::folderShown);
    connect(&window, &MainWindow::viaExported, this, &EditMenu::viaExported);
    window.installEventFilter(this);
    window.setWindowTitle(window.windowTitle() + "[*]");
    connect(&autosaveTimer_, &QTimer::timeout, this, [this] { keeper_.tick(window_.workspace(), window_.ui()); });
    autosaveTimer_.start(autosaveMilliseconds);
    showState();
}

void EditMenu::beforeChange(const Workspace& ws, ChangeScope scope)
{
    keeper_.beforeChange(ws, scope);
}

void EditMenu::afterChange(const Workspace& ws, Outcome outcome)
{
    keeper_.afterChange(ws, outcome);
    showState();
}

void EditMenu::undo()
{
    keeper_.undo(window_.workspace(), window_.ui());
    window_.refreshView();
    showState();
}

void EditMenu::redo()
{
    keeper_.redo(window_.workspace());
    window_.refreshView();
    showState();
}

void EditMenu::copyPrevious()
{
    window_.runCommand(ChangeScope::CurrentImage,
                       [this] { return copyPreviousImageShapes(window_.workspace(), window_.ui()); });
}

void EditMenu::folderShown()
{
    keeper_.folderOpened();
    showState();
    // After the command that loaded the folder, and the import of the command line's VIA file,
    // have ended: the offer compares the recovery file with all that was loaded.
    QTimer::singleShot(0, this, [this] {
        if (keeper_.offerRecovery(window_.workspace(), window_.ui()) == Outcome::Done)
            window_.refreshView();
        showState();
    });
}

void EditMenu::viaExported()
{
    keeper_.exported();
    showState();
}

void EditMenu::showState()
{
    undo_->setEnabled(keeper_.canUndo());
    redo_->setEnabled(keeper_.canRedo());
    window_.setWindowModified(keeper_.unexportedChanges());
}

bool EditMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Closing stays immediate and asks nothing: what is not on disk yet is written now.
    if (watched == &window_ && event->type() == QEvent::Close)
        keeper_.closing(window_.workspace());
    return QObject::eventFilter(watched, event);
}

}  // namespace tracewell
