#include "desktop/work_keeping.hpp"

#include "desktop/folder_checking.hpp"
#include "desktop/in_place_saving.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"

#include <QEvent>

namespace tracewell {

WorkKeeping::WorkKeeping(MainWindow& window, std::filesystem::path recoveryFolder, std::chrono::milliseconds autosaveTick)
    : QObject(&window), window_(window), keeper_(std::move(recoveryFolder))
{
    connect(&window, &MainWindow::folderShown, this, &WorkKeeping::folderShown);
    connect(&window, &MainWindow::viaExported, this, &WorkKeeping::viaExported);
    connect(&window.inPlaceSaving(), &InPlaceSaving::saved, this, &WorkKeeping::showState);
    window.installEventFilter(this);
    window.setWindowTitle(window.windowTitle() + "[*]");
    connect(&autosaveTimer_, &QTimer::timeout, this, [this] {
        // The recovery file states the images' sizes: upright ones, once the folder is checked.
        if (!window_.folderChecking().running())
            keeper_.tick(window_.workspace(), window_.ui());
    });
    autosaveTimer_.start(autosaveTick);
}

void WorkKeeping::beforeChange(const Workspace& ws, ChangeScope scope)
{
    keeper_.beforeChange(ws, scope);
}

void WorkKeeping::afterChange(const Workspace& ws, Outcome outcome)
{
    keeper_.afterChange(ws, outcome);
    showState();
}

void WorkKeeping::undo()
{
    keeper_.undo(window_.workspace(), window_.ui());
    window_.refreshView();
    showState();
}

void WorkKeeping::redo()
{
    keeper_.redo(window_.workspace());
    window_.refreshView();
    showState();
}

void WorkKeeping::runNamed(Text name, const std::function<void()>& run)
{
    keeper_.nameNextStep(name);
    run();
    keeper_.nameNextStep(std::nullopt);
}

void WorkKeeping::folderShown()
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

void WorkKeeping::viaExported()
{
    keeper_.exported();
    showState();
}

void WorkKeeping::showState()
{
    // A folder opened with its own files is saved by writing them back, not by the VIA export.
    const InPlaceSaving& inPlace = window_.inPlaceSaving();
    window_.setWindowModified(inPlace.active() ? inPlace.unsaved() : keeper_.unexportedChanges());
    emit stateChanged();
}

bool WorkKeeping::eventFilter(QObject* watched, QEvent* event)
{
    // Closing stays immediate and asks nothing: what is not on disk yet is written now.
    if (watched == &window_ && event->type() == QEvent::Close)
        keeper_.closing(window_.workspace());
    return QObject::eventFilter(watched, event);
}

}  // namespace tracewell
