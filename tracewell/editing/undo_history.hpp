#pragma once
// Undo and redo over every change made through runChange. Each step keeps only the images the
// change actually altered (an import into a folder of 10,000 images that touches three of them
// keeps three), with the class lists and the selection as they were before and after.

#include "editing/change.hpp"
#include "editing/image_shapes.hpp"
#include "foundations/texts.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tracewell {

class UndoHistory : public ChangeObserver {
public:
    // The oldest steps are dropped beyond `maxSteps`, or while they hold more than `maxBytes`
    // (the last step is always kept).
    explicit UndoHistory(std::size_t maxSteps = 500, std::size_t maxBytes = std::size_t{256} << 20);

    void beforeChange(const Workspace& ws, ChangeScope scope) override;
    void afterChange(const Workspace& ws, Outcome outcome) override;

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }

    // Puts back the shapes and class lists of the last step, makes its image current again and
    // the selection as it was before it. False when there is nothing to undo.
    bool undo(Workspace& ws);
    // Does the last undone step again, with the selection it left. False when there is none.
    bool redo(Workspace& ws);

    // Forgets every step (a folder was opened).
    void clear();

    std::size_t undoableSteps() const { return done_.size(); }
    std::size_t bytesHeld() const { return bytes_; }
    // How many steps were ever recorded: a change that altered nothing leaves it as it was.
    std::size_t recordedSteps() const { return recorded_; }
    // Names the point of the history the workspace is at: undo back to a point, or redo forward to
    // it, gives the same name again; a new change, or a cleared history, gives a name never used.
    std::uint64_t position() const { return done_.empty() ? bottom_ : done_.back().id; }

    // Names the step the next change makes (what the user did: a button's caption, a mode's);
    // the name is dropped when that change ends, whether it made a step or not.
    void nameNextStep(std::optional<Text> name) { nextName_ = name; }
    // The name of the step an undo or a redo would take back or do again; none when unnamed or absent.
    std::optional<Text> undoName() const { return done_.empty() ? std::nullopt : done_.back().name; }
    std::optional<Text> redoName() const { return undone_.empty() ? std::nullopt : undone_.back().name; }

private:
    // The current image and what was selected on it.
    struct Selected {
        int32_t indexImage = -1;
        Selection selection;
    };
    // The shapes of the images a step changed; before an undo they hold the state before the
    // change, after it the state the change left (the two are swapped with the workspace's).
    struct Step {
        std::uint64_t id = 0;  // the position this step leads to
        std::optional<Text> name;
        std::size_t imageCount = 0;
        std::vector<std::pair<int32_t, ImageShapes>> images;
        ClassLists classes;
        std::optional<CarriedFiles> carried;  // when the step changed them
        Selected before;
        Selected after;
        std::size_t bytes = 0;
    };
    struct Pending {
        std::vector<std::pair<int32_t, ImageShapes>> images;  // by increasing image index
        ClassLists classes;
        Selected selection;
        std::optional<Text> name;
        std::optional<CarriedFiles> carried;  // taken for a change of any image: only those (imports) change them
    };

    static Selected selectionOf(const Workspace& ws);
    static void restoreSelection(Workspace& ws, const Selected& selected);
    void widen(const Workspace& ws, ChangeScope scope);
    void record(const Workspace& ws);
    bool exchange(Workspace& ws, Step& step);
    template <typename From, typename To>
    bool move(Workspace& ws, From& from, To& to, Selected Step::*selection);
    void trim();

    std::size_t maxSteps_;
    std::size_t maxBytes_;
    int depth_ = 0;  // nested changes make one step, recorded when the outermost ends
    std::optional<Pending> pending_;
    std::optional<Text> nextName_;
    std::deque<Step> done_;
    std::vector<Step> undone_;
    std::size_t bytes_ = 0;
    std::size_t recorded_ = 0;
    std::uint64_t lastId_ = 0;  // the last position given out
    std::uint64_t bottom_ = 0;  // the position with no step left to undo
};

}  // namespace tracewell
