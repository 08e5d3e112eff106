/*
 * Holds the in-place work of a folder opened with its own annotation files, shows the hidden File
 * menu item only while that work exists, and writes the images back when the item or Ctrl+Shift+S
 * is triggered. folderOpened must follow each folder opening so the work matches the folder shown.
 */
#include "desktop/in_place_saving.hpp"

#include "app/own_annotations.hpp"
#include "app/save_in_place.hpp"
#include "desktop/folder_checking.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace tracewell {

InPlaceSaving::InPlaceSaving(MainWindow& window, QMenu& fileMenu)
    : QObject(&window), window_(window), item_(fileMenu.addAction(QString()))
{
    item_->setObjectName("Enregistrersurplace1");
    item_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    item_->setVisible(false);  // a hidden item's key does nothing either
    connect(item_, &QAction::triggered, this, &InPlaceSaving::save);
}

void InPlaceSaving::folderOpened(Outcome opening)
{
    // A cancelled opening leaves both the work and the item's visibility as they were.
    if (opening == Outcome::Cancelled)
        return;
    // Dropped first, so a failed opening leaves no work and hides the item.
    work_.reset();
    if (opening == Outcome::Done)
        work_ = openOwnAnnotations(window_.workspace(), window_.ui());
    item_->setVisible(work_.has_value());
}

bool InPlaceSaving::unsaved() const
{
    // False when there is no in-place work; otherwise true as soon as one image differs from its
    // file.
    return work_ && !work_->changedImages(window_.workspace()).empty();
}

void InPlaceSaving::save()
{
    // The files state each image's size: upright ones, once the folder is checked.
    if (!work_)
        return;
    window_.folderChecking().waitForAll();
    saveInPlace(window_.workspace(), window_.ui(), *work_);
    // Emitted once saveInPlace returns, so the window can re-read whether work is unsaved.
    emit saved();
}

}  // namespace tracewell
