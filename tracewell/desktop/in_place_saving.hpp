#pragma once
// The window's side of a folder opened with its own annotation files: the File menu's "Save in
// place" (Ctrl+Shift+S), shown only for such a folder, and whether its work is saved, which the
// title's mark and the questions before closing follow in place of the VIA export.

#include "app/in_place_work.hpp"
#include "foundations/outcome.hpp"

#include <QObject>

#include <optional>

class QAction;
class QMenu;

namespace tracewell {

class MainWindow;

class InPlaceSaving : public QObject {
    Q_OBJECT
public:
    InPlaceSaving(MainWindow& window, QMenu& fileMenu);

    // A folder was opened (Done) or its opening failed: loads the folder's own files, or forgets
    // those of the folder before. A cancelled opening keeps them.
    void folderOpened(Outcome opening);

    bool active() const { return work_.has_value(); }
    // The folder came from its own files and some image differs from its file.
    bool unsaved() const;
    QAction* item() const { return item_; }

signals:
    // A save in place ended: the title's mark may change.
    void saved();

private:
    void save();

    MainWindow& window_;
    QAction* item_;
    std::optional<InPlaceWork> work_;
};

}  // namespace tracewell
