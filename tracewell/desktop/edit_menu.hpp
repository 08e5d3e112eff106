#pragma once
// The Edit menu and everything that keeps the user's work in the window: undo, redo, the copy of
// the previous image's shapes, the autosave timer, the title mark of work not exported to a VIA
// file, and the offer of the recovery file when a folder is opened. It is the change observer of
// the main window.

#include "app/work_keeper.hpp"
#include "foundations/texts.hpp"

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <functional>

class QAction;
class QMenu;

namespace tracewell {

class MainWindow;

class EditMenu : public QObject, public ChangeObserver {
    Q_OBJECT
public:
    EditMenu(MainWindow& window, std::filesystem::path recoveryFolder);

    void beforeChange(const Workspace& ws, ChangeScope scope) override;
    void afterChange(const Workspace& ws, Outcome outcome) override;

    void undo();
    void redo();
    void copyPrevious();
    // Runs `run` with the step it makes named `name` in the menu.
    void runNamed(Text name, const std::function<void()>& run);
    // The items' enabled state and captions, the title's mark of work not exported.
    void showState();

    WorkKeeper& keeper() { return keeper_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void folderShown();
    void viaExported();

    MainWindow& window_;
    WorkKeeper keeper_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QTimer autosaveTimer_;
};

}  // namespace tracewell
