#pragma once
// A folder of three pictures of different sizes opened as the window opens it, on which the steps
// of a sequence are done as the window does them (canvas actions, command buttons, Ctrl+D, undo
// and redo, our own exports imported back, the folder opened again, kills), with a model of what
// the undo history and the recovery file must give back. After every step every invariant is
// checked.

#include "app/work_keeper.hpp"
#include "drivers/random_ui.hpp"
#include "drivers/sequence_steps.hpp"
#include "drivers/workspace_invariants.hpp"
#include "editing/canvas_actions.hpp"
#include "support/temp_dir.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

// The bench is the change observer the steps report to: it notes the state each change began from
// (what undo must give back) and hands every call on to the work keeper.
class SequenceBench : public ChangeObserver {
public:
    SequenceBench();

    void beforeChange(const Workspace& ws, ChangeScope scope) override;
    void afterChange(const Workspace& ws, Outcome outcome) override;

    // Does the step, then checks: "" or what broke.
    std::string perform(const Step& step);
    // The step as it was done, with the questions its dialogs asked and their answers.
    const std::string& narration() const { return narration_; }

private:
    std::string dispatch(const Step& step);
    std::string followed(const std::function<void()>& action);
    std::string followHistory(std::size_t recordedBefore);
    std::string undoRedo(const Step& step, bool undo);
    std::string exportImport(int16_t which);
    std::string reopen();
    std::string killAndRestart();
    // Opens the folder in the workspace as the window does (the keeper told), resets the model, and
    // checks the recovery offer against the states the file may hold.
    std::string openAndOffer(const std::function<Outcome()>& open, const std::vector<std::vector<ImageShapes>>& allowed);
    std::string runMenuItem(const char* objectName);
    std::string checkAll();
    void startSession();

    TempDir tmp_;
    WorkingDirectory cwd_;  // "dir_images.txt" is written where the program runs
    std::filesystem::path photos_, recovery_, exports_, scratch_;
    std::vector<PictureArea> areas_;  // by image, in the workspace's order
    RandomUi ui_;
    Workspace ws_;
    std::unique_ptr<WorkKeeper> keeper_;
    std::unique_ptr<CanvasActions> actions_;
    std::string narration_;
    int exports_made_ = 0;
    int changing_ = 0;  // changes begun and not ended
    Snapshot changeBegan_;  // the state the last outermost change began from

    // The model: the states undo goes back through (the last is now), those redo goes forward
    // through, the restore's place among them, and the states of this session the recovery file
    // may hold after a kill (the first is the last one the timer saw).
    std::vector<Snapshot> done_;
    std::vector<Snapshot> undone_;
    std::optional<std::size_t> restoreAt_;
    std::vector<std::vector<ImageShapes>> committed_;
};

}  // namespace tracewell
