#include "editing/undo_history.hpp"

#include <algorithm>
#include <utility>

namespace tracewell {

namespace {

std::size_t listBytes(const std::vector<std::string>& list)
{
    std::size_t bytes = list.capacity() * sizeof(std::string);
    for (const std::string& s : list)
        bytes += s.size();
    return bytes;
}

std::size_t classBytes(const ClassLists& classes)
{
    return listBytes(classes.classesPolygones) + listBytes(classes.classesPoints) + listBytes(classes.classesrectangles);
}

}  // namespace

UndoHistory::UndoHistory(std::size_t maxSteps, std::size_t maxBytes) : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

UndoHistory::Selected UndoHistory::selectionOf(const Workspace& ws)
{
    return {ws.indexImage, ws.selection()};
}

void UndoHistory::restoreSelection(Workspace& ws, const Selected& selected)
{
    // The selection indices refer to the image they were made on.
    if (selected.indexImage != ws.indexImage && selected.indexImage >= 0 &&
        selected.indexImage < static_cast<int32_t>(ws.images.size()))
        selectImage(ws, selected.indexImage);
    ws.selection() = selected.selection;
    // A grabbed vertex belongs to the mouse, not to the step: none is held after an undo or a redo.
    ws.polygoneChanged = -1;
    ws.pointChanged = -1;
}

// Adds to the pending step every image the scope may change that it does not hold yet.
void UndoHistory::widen(const Workspace& ws, ChangeScope scope)
{
    const auto count = static_cast<int32_t>(ws.images.size());
    int32_t first = 0;
    int32_t end = count;
    if (scope == ChangeScope::CurrentImage) {
        if (ws.indexImage < 0 || ws.indexImage >= count)
            return;
        first = ws.indexImage;
        end = ws.indexImage + 1;
    }
    auto& images = pending_->images;
    std::vector<bool> held(static_cast<std::size_t>(count), false);
    for (const auto& entry : images)
        if (entry.first < count)
            held[static_cast<std::size_t>(entry.first)] = true;
    for (int32_t i = first; i < end; ++i)
        if (!held[static_cast<std::size_t>(i)])
            images.emplace_back(i, shapesOf(ws, i));
    std::sort(images.begin(), images.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void UndoHistory::beforeChange(const Workspace& ws, ChangeScope scope)
{
    if (depth_++ == 0)
        pending_ = Pending{{}, ws.classLists(), selectionOf(ws), std::exchange(nextName_, std::nullopt), std::nullopt};
    if (pending_) {
        widen(ws, scope);
        if (scope == ChangeScope::AllImages && !pending_->carried)
            pending_->carried = ws.carriedFiles();
    }
}

void UndoHistory::afterChange(const Workspace& ws, Outcome)
{
    // Whatever the outcome says, only what really differs is kept: a cancelled or failed command
    // leaves no step, and a command that did its work without changing anything neither.
    if (depth_ == 0 || --depth_ > 0)
        return;
    record(ws);
    pending_.reset();
}

void UndoHistory::record(const Workspace& ws)
{
    if (!pending_)
        return;
    Step step;
    const auto count = static_cast<int32_t>(ws.images.size());
    for (auto& [i, shapes] : pending_->images)
        if (i < count && !sameShapes(ws, i, shapes)) {
            step.bytes += footprint(shapes);
            step.images.emplace_back(i, std::move(shapes));
        }
    if (pending_->carried && *pending_->carried != ws.carriedFiles())
        step.carried = std::move(pending_->carried);
    if (step.images.empty() && !step.carried)
        return;
    step.imageCount = ws.images.size();
    step.classes = std::move(pending_->classes);
    step.bytes += classBytes(step.classes) + sizeof(Step);
    step.before = std::move(pending_->selection);
    step.after = selectionOf(ws);
    step.id = ++lastId_;
    step.name = pending_->name;
    for (const Step& s : undone_)
        bytes_ -= s.bytes;
    undone_.clear();
    bytes_ += step.bytes;
    done_.push_back(std::move(step));
    ++recorded_;
    trim();
}

void UndoHistory::trim()
{
    while (done_.size() > maxSteps_ || (bytes_ > maxBytes_ && done_.size() > 1)) {
        bytes_ -= done_.front().bytes;
        bottom_ = done_.front().id;
        done_.pop_front();
    }
}

// Swaps the step's shapes and class lists with the workspace's. False when the workspace is not
// the folder the step was recorded on.
bool UndoHistory::exchange(Workspace& ws, Step& step)
{
    if (ws.images.size() != step.imageCount)
        return false;
    bytes_ -= step.bytes;
    step.bytes = sizeof(Step);
    for (auto& [i, shapes] : step.images) {
        swapShapes(ws, i, shapes);
        step.bytes += footprint(shapes);
    }
    std::swap(ws.classLists(), step.classes);
    if (step.carried)
        std::swap(ws.carriedFiles(), *step.carried);
    step.bytes += classBytes(step.classes);
    bytes_ += step.bytes;
    return true;
}

// Takes the last step of `from`, swaps it with the workspace and puts it on `to`.
template <typename From, typename To>
bool UndoHistory::move(Workspace& ws, From& from, To& to, Selected Step::*selection)
{
    if (from.empty())
        return false;
    Step step = std::move(from.back());
    from.pop_back();
    if (!exchange(ws, step)) {
        clear();
        return false;
    }
    restoreSelection(ws, step.*selection);
    to.push_back(std::move(step));
    return true;
}

bool UndoHistory::undo(Workspace& ws)
{
    return move(ws, done_, undone_, &Step::before);
}

bool UndoHistory::redo(Workspace& ws)
{
    return move(ws, undone_, done_, &Step::after);
}

void UndoHistory::clear()
{
    done_.clear();
    undone_.clear();
    pending_.reset();
    depth_ = 0;
    bytes_ = 0;
    bottom_ = ++lastId_;
}

}  // namespace tracewell
