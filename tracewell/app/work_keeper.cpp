#include "app/work_keeper.hpp"

#include "app/recovery_offer.hpp"
#include "app/texts.hpp"
#include "app/ui.hpp"
#include "model/workspace.hpp"

#include <utility>

namespace tracewell {

WorkKeeper::WorkKeeper(std::filesystem::path recoveryFolder) : autosave_(std::move(recoveryFolder)) {}

void WorkKeeper::beforeChange(const Workspace& ws, ChangeScope scope)
{
    if (scope == ChangeScope::AllImages)
        autosave_.save(ws);
    history_.beforeChange(ws, scope);
}

void WorkKeeper::afterChange(const Workspace& ws, Outcome outcome)
{
    const std::size_t steps = history_.recordedSteps();
    history_.afterChange(ws, outcome);
    if (history_.recordedSteps() != steps)
        changed();
}

void WorkKeeper::changed()
{
    autosave_.changed();
}

bool WorkKeeper::undo(Workspace& ws)
{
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

void WorkKeeper::folderOpened()
{
    history_.clear();
    exportedAt_ = history_.position();
    autosave_.discardPending();
    errorReported_ = false;
}

Outcome WorkKeeper::offerRecovery(Workspace& ws, Ui& ui)
{
    offering_ = true;
    const Outcome outcome = tracewell::offerRecovery(ws, ui, this, autosave_.folder());
    offering_ = false;
    return outcome;
}

void WorkKeeper::tick(const Workspace& ws, Ui& ui)
{
    // While the offer is open the file on disk is the user's to decide on.
    if (offering_)
        return;
    autosave_.save(ws);
    if (auto error = autosave_.takeError(); error && !std::exchange(errorReported_, true))
        ui.error(tr(Text::AutosaveFailed, ws.langue) + " " + *error);
}

void WorkKeeper::closing(const Workspace& ws)
{
    autosave_.saveAndWait(ws);
}

}  // namespace tracewell
