#pragma once
// Everything that keeps the user's work, behind the one change observer the window owns: the undo
// history, the autosave to the folder's recovery file, the offer of that file when a folder is
// opened, and whether there are changes not yet exported to a VIA file.

#include "app/autosave.hpp"
#include "editing/undo_history.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tracewell {

class Ui;

class WorkKeeper : public ChangeObserver {
public:
    explicit WorkKeeper(std::filesystem::path recoveryFolder);

    // Every change first hands the work not saved yet to the autosave: so it reaches the file of
    // the folder it was made on (a change of every image may open another folder), and nothing
    // made between a change's start and its end (a shape whose class is being asked) is saved.
    void beforeChange(const Workspace& ws, ChangeScope scope) override;
    void afterChange(const Workspace& ws, Outcome outcome) override;

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // Undoing the restore of the recovery file first keeps the restored work aside, as the offer's
    // Cancel does, and says where; when that cannot be written nothing is undone.
    bool undo(Workspace& ws, Ui& ui);
    bool redo(Workspace& ws);

    // A folder was loaded: no history, nothing to save or export yet.
    void folderOpened();
    // Offers the recovery file of the open folder (see offerRecovery); autosaves wait meanwhile.
    Outcome offerRecovery(Workspace& ws, Ui& ui);

    // The timer: hands pending work to the autosave (not while a change is under way); a failed
    // write is reported once per folder.
    void tick(const Workspace& ws, Ui& ui);
    // The window closes: what is pending is written now.
    void closing(const Workspace& ws);

    // The work as it is now is in a VIA file.
    void exported() { exportedAt_ = history_.position(); }
    // The work differs from the last VIA export, or from the folder as opened: undoing back to
    // either clears the mark, redoing away from it sets it again.
    bool unexportedChanges() const { return history_.position() != exportedAt_; }

    const UndoHistory& history() const { return history_; }
    void nameNextStep(std::optional<Text> name) { history_.nameNextStep(name); }
    AutoSave& autosave() { return autosave_; }

private:
    void changed();
    bool keepRestoredWorkAside(const Workspace& ws, Ui& ui);

    UndoHistory history_;
    AutoSave autosave_;
    std::uint64_t exportedAt_ = 0;  // the history position of the last export or opening
    bool offering_ = false;
    bool errorReported_ = false;
    int changing_ = 0;  // changes begun and not ended
    std::optional<std::uint64_t> restored_;  // the history's position right after the restore
};

}  // namespace tracewell
