#pragma once
// Everything that keeps the user's work, behind the one change observer the window owns: the undo
// history, the autosave to the folder's recovery file, the offer of that file when a folder is
// opened, and whether there are changes not yet exported to a VIA file.

#include "app/autosave.hpp"
#include "editing/undo_history.hpp"

#include <cstdint>
#include <filesystem>

namespace tracewell {

class Ui;

class WorkKeeper : public ChangeObserver {
public:
    explicit WorkKeeper(std::filesystem::path recoveryFolder);

    // A change of every image (among them the opening of another folder) first hands the work
    // not saved yet to the autosave, so it reaches the file of the folder it was made on.
    void beforeChange(const Workspace& ws, ChangeScope scope) override;
    void afterChange(const Workspace& ws, Outcome outcome) override;

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    bool undo(Workspace& ws);
    bool redo(Workspace& ws);

    // A folder was loaded: no history, nothing to save or export yet.
    void folderOpened();
    // Offers the recovery file of the open folder (see offerRecovery); autosaves wait meanwhile.
    Outcome offerRecovery(Workspace& ws, Ui& ui);

    // The timer: hands pending work to the autosave; a failed write is reported once per folder.
    void tick(const Workspace& ws, Ui& ui);
    // The window closes: what is pending is written now.
    void closing(const Workspace& ws);

    // The work as it is now is in a VIA file.
    void exported() { exportedAt_ = history_.position(); }
    // The work differs from the last VIA export, or from the folder as opened: undoing back to
    // either clears the mark, redoing away from it sets it again.
    bool unexportedChanges() const { return history_.position() != exportedAt_; }

    const UndoHistory& history() const { return history_; }
    AutoSave& autosave() { return autosave_; }

private:
    void changed();

    UndoHistory history_;
    AutoSave autosave_;
    std::uint64_t exportedAt_ = 0;  // the history position of the last export or opening
    bool offering_ = false;
    bool errorReported_ = false;
};

}  // namespace tracewell
