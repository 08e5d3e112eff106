/*
 * Builds the Edit menu on the window's menu bar and keeps its undo and redo items in step with the
 * WorkKeeping's history. Each item starts with no caption. showState fills in the captions in the
 * workspace's language; it runs once at construction, again on each stateChanged and again on each
 * toggle of the same-class item. Undo and redo go straight to the WorkKeeping. The copy of the
 * previous image's shapes runs through the window's command path inside one named step. A
 * permanent status-bar label shows the class new shapes take while the same-class option is on.
 */
#include "desktop/edit_menu.hpp"

#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "desktop/work_keeping.hpp"
#include "editing/copy_previous_shapes.hpp"
#include "foundations/texts.hpp"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace tracewell {

EditMenu::EditMenu(MainWindow& window, WorkKeeping& keeping) : QObject(&window), window_(window), keeping_(keeping)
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
    sameClass_ = menu->addAction(QString());
    sameClass_->setObjectName("Memeclasse1");
    sameClass_->setCheckable(true);
    sameClass_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_L);
    classUsed_ = new QLabel(&window);
    classUsed_->setObjectName("ClassUsed");
    window.statusBar()->addPermanentWidget(classUsed_);
    // The workspace flag is written before showState runs, so the label is shown or hidden by the
    // new value.
    connect(sameClass_, &QAction::toggled, this, [this](bool on) {
        window_.workspace().sameClassAsLast = on;
        showState();
    });
    connect(undo_, &QAction::triggered, this, &EditMenu::undo);
    connect(redo_, &QAction::triggered, this, &EditMenu::redo);
    connect(copy, &QAction::triggered, this, &EditMenu::copyPrevious);
    connect(&keeping, &WorkKeeping::stateChanged, this, &EditMenu::showState);
    showState();
}

void EditMenu::undo()
{
    keeping_.undo();
}

void EditMenu::redo()
{
    keeping_.redo();
}

void EditMenu::copyPrevious()
{
    // Running inside runNamed makes the whole copy one undo step named CopyPreviousItem. The
    // CurrentImage scope tells the window that only the shown image changes.
    keeping_.runNamed(Text::CopyPreviousItem, [this] {
        window_.runCommand(ChangeScope::CurrentImage,
                           [this] { return copyPreviousImageShapes(window_.workspace(), window_.ui()); });
    });
}

void EditMenu::showState()
{
    // "Annuler : Terminer le polygone" / "Undo: Finish the polygon": what an undo would take back.
    const int32_t langue = window_.workspace().langue;
    const auto caption = [langue](Text item, std::optional<Text> step) {
        QString text = QString::fromStdString(tracewell::tr(item, langue));
        // With no step to take back or redo, the caption is the item alone. With one, the
        // separator and the step's name follow, giving a caption like the one in the example
        // above.
        if (step)
            text += QString::fromStdString(tracewell::tr(Text::StepNameSeparator, langue) + tracewell::tr(*step, langue));
        return text;
    };
    const WorkKeeper& keeper = keeping_.keeper();
    undo_->setText(caption(Text::UndoItem, keeper.history().undoName()));
    redo_->setText(caption(Text::RedoItem, keeper.history().redoName()));
    undo_->setEnabled(keeper.canUndo());
    redo_->setEnabled(keeper.canRedo());
    const Workspace& ws = window_.workspace();
    // While the option is off, the label is hidden but its text is still kept up to date.
    classUsed_->setVisible(ws.sameClassAsLast);
    // An empty lastShapeClass shows the ClassUsedFirst text in place of a class name.
    classUsed_->setText(QString::fromStdString(tracewell::tr(Text::ClassUsedLabel, langue)) + " " +
                        (ws.lastShapeClass.empty() ? QString::fromStdString(tracewell::tr(Text::ClassUsedFirst, langue))
                                                   : QString::fromStdString(ws.lastShapeClass)));
}

}  // namespace tracewell
