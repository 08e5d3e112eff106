#pragma once
// What keeps the user's work in the window: the change observer that feeds the undo history and
// the autosave, the autosave timer, the title mark of work not exported to a VIA file, the offer
// of the recovery file when a folder is opened, and the last write when the window closes.

#include "app/work_keeper.hpp"
#include "foundations/texts.hpp"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>

namespace tracewell {

class MainWindow;

class WorkKeeping : public QObject, public ChangeObserver {
    Q_OBJECT
public:
    WorkKeeping(MainWindow& window, std::filesystem::path recoveryFolder, std::chrono::milliseconds autosaveTick);

    void beforeChange(const Workspace& ws, ChangeScope scope) override;
    void afterChange(const Workspace& ws, Outcome outcome) override;

    // Undo and redo, the view following.
    void undo();
    void redo();
    // Runs `run` with the step it makes named `name`.
    void runNamed(Text name, const std::function<void()>& run);

    WorkKeeper& keeper() { return keeper_; }

signals:
    // What can be undone or redone, or the mark of work not exported, may have changed.
    void stateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void folderShown();
    void viaExported();
    void showState();

    MainWindow& window_;
    WorkKeeper keeper_;
    QTimer autosaveTimer_;
};

}  // namespace tracewell
