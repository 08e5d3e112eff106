/*
 * Joins the undo history and the autosave behind the change observer and tracks a restored
 * recovery file. Changes nest through a counter: only the outermost start saves, and tick skips
 * while a change or the recovery offer is open. The history position after a restore lets undo
 * keep the restored work aside first.
 */
#include "app/work_keeper.hpp"

#include "app/recovery_file.hpp"
#include "app/recovery_offer.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "io/file_io.hpp"
#include "model/workspace.hpp"

#include <exception>
#include <utility>

namespace tracewell {

namespace fs = std::filesystem;

WorkKeeper::WorkKeeper(std::filesystem::path recoveryFolder) : autosave_(std::move(recoveryFolder)) {}

void WorkKeeper::beforeChange(const Workspace& ws, ChangeScope scope)
{
    // Only the outermost of nested changes saves; inner ones find changing_ already above zero.
    if (changing_++ == 0)
        autosave_.save(ws);
    history_.beforeChange(ws, scope);
}

void WorkKeeper::afterChange(const Workspace& ws, Outcome outcome)
{
    if (changing_ > 0)
        --changing_;
    // The autosave hears of a change only when afterChange made the history record a new step.
    const std::size_t steps = history_.recordedSteps();
    history_.afterChange(ws, outcome);
    if (history_.recordedSteps() != steps)
        changed();
}

void WorkKeeper::changed()
{
    autosave_.changed();
}

bool WorkKeeper::undo(Workspace& ws, Ui& ui)
{
    // Only the undo that would take back the restore itself, with the position equal to the one
    // right after it, first writes the restored work aside.
    if (restored_ && history_.position() == *restored_ && history_.canUndo() && !keepRestoredWorkAside(ws, ui))
        return false;
    if (!history_.undo(ws))
        return false;
    changed();
    return true;
}

bool WorkKeeper::redo(Workspace& ws)
{
    if (!history_.redo(ws))
        return false;
    changed();
    return true;
}

bool WorkKeeper::keepRestoredWorkAside(const Workspace& ws, Ui& ui)
{
    const fs::path aside = previousRecoveryOf(recoveryFileFor(autosave_.folder(), ws.directory));
    try {
        fs::create_directories(aside.parent_path());
        writeFileAtomically(aside, recoveryDocument(ws));
    } catch (const std::exception& e) {
        ui.error(tr(Text::RestoreNotUndone, ws.langue) + " \"" + aside.string() + "\"\r" + e.what());
        return false;
    }
    ui.message(tr(Text::RestoreUndoneKeeps, ws.langue) + " \"" + aside.string() + "\".");
    return true;
}

void WorkKeeper::folderOpened()
{
    restored_.reset();
    history_.clear();
    // The fresh history's position counts as exported, so unexportedChanges stays false until a
    // step is recorded.
    exportedAt_ = history_.position();
    autosave_.discardPending();
    errorReported_ = false;
}

Outcome WorkKeeper::offerRecovery(Workspace& ws, Ui& ui)
{
    // The work handed to the autosave when the folder was opened must be on disk to be offered.
    autosave_.wait();
    offering_ = true;
    const Outcome outcome = tracewell::offerRecovery(ws, ui, this, autosave_.folder());
    offering_ = false;
    if (outcome == Outcome::Done && history_.canUndo())
        restored_ = history_.position();
    return outcome;
}

void WorkKeeper::tick(const Workspace& ws, Ui& ui)
{
    // While the offer is open the file on disk is the user's to decide on; while a change is under
    // way (its class dialog open) the work is half made.
    if (offering_ || changing_ > 0)
        return;
    autosave_.save(ws);
    // std::exchange lets only the first error since folderOpened reach the user; later ones are
    // dropped.
    if (auto error = autosave_.takeError(); error && !std::exchange(errorReported_, true))
        ui.error(tr(Text::AutosaveFailed, ws.langue) + " " + *error);
}

void WorkKeeper::closing(const Workspace& ws)
{
    autosave_.saveAndWait(ws);
}

}  // namespace tracewell
