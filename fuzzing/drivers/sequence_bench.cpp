/*
 * Runs the steps of a sequence on a temporary folder of three JPEG pictures, the way the window
 * runs them, and checks each one against a model. `perform` seeds the random dialogs, dispatches
 * the step, appends the dialogs' record to the narration, then runs `checkAll`. The model is a
 * pair of snapshot stacks: `done_` for undo and `undone_` for redo. Each event is followed by
 * `followHistory`, which matches the keeper's recorded steps against these stacks. `beforeChange`
 * and `afterChange` bracket every change, and the outermost one records `changeBegan_`.
 * `committed_` collects the states a kill may find in the recovery file, and `openAndOffer` checks
 * the recovery offer against them.
 */
#include "drivers/sequence_bench.hpp"

#include "app/format_table.hpp"
#include "app/open_folder_command.hpp"
#include "app/recovery_file.hpp"
#include "editing/class_commands.hpp"
#include "editing/class_conversion.hpp"
#include "editing/copy_previous_shapes.hpp"
#include "editing/polygon_commands.hpp"
#include "editing/selection_commands.hpp"
#include "support/jpeg_fixtures.hpp"

#include <array>
#include <exception>
#include <map>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// The pictures: the second is smaller than the first (Ctrl+D clips), the third taller than both.
const std::map<std::string, PictureArea> pictures{{"a.jpg", {64, 48}}, {"b.jpg", {40, 30}}, {"c.jpg", {48, 64}}};

// A command button: `name` goes into the narration, and `run` gets the bench's context and the
// current action mode, which some commands ignore.
struct ButtonCommand {
    const char* name;
    Outcome (*run)(EditingContext& context, int32_t mode);
};

// The command buttons, as the window wires them.
const std::array<ButtonCommand, 20> buttons{{
    {"Button1 drop the polygon", [](EditingContext& c, int32_t) { return dropPolygon(c); }},
    {"Button2 finish the polygon", [](EditingContext& c, int32_t) { return finishPolygon(c); }},
    {"Button3 delete the polygon", [](EditingContext& c, int32_t m) { return deleteSelectedPolygon(c, m); }},
    {"Button4 delete the point", [](EditingContext& c, int32_t m) { return deleteSelectedPoint(c, m); }},
    {"Button5 change class", [](EditingContext& c, int32_t m) { return changeSelectedClass(c, m); }},
    {"Button6 delete last vertex", [](EditingContext& c, int32_t) { return deleteLastVertex(c); }},
    {"Button7 remove all points", [](EditingContext& c, int32_t) { return removeAllPoints(c); }},
    {"Button8 convert a polygon class", [](EditingContext& c, int32_t) { return convertClassCommand(c, ShapeKind::Polygon); }},
    {"Button9 convert a point class", [](EditingContext& c, int32_t) { return convertClassCommand(c, ShapeKind::Point); }},
    {"Button28 convert a rectangle class", [](EditingContext& c, int32_t) { return convertClassCommand(c, ShapeKind::Rectangle); }},
    {"Button11 show the polygon class", [](EditingContext& c, int32_t m) { return showSelectedClass(c, m, ShapeKind::Polygon); }},
    {"Button12 show the point class", [](EditingContext& c, int32_t m) { return showSelectedClass(c, m, ShapeKind::Point); }},
    {"Button25 show the rectangle class", [](EditingContext& c, int32_t m) { return showSelectedClass(c, m, ShapeKind::Rectangle); }},
    {"Button26 delete the rectangle", [](EditingContext& c, int32_t m) { return deleteSelectedRectangle(c, m); }},
    {"Button19 select the points of a class", [](EditingContext& c, int32_t) { return selectClassShapes(c, ShapeKind::Point); }},
    {"Button20 select the polygons of a class", [](EditingContext& c, int32_t) { return selectClassShapes(c, ShapeKind::Polygon); }},
    {"Button27 select the rectangles of a class", [](EditingContext& c, int32_t) { return selectClassShapes(c, ShapeKind::Rectangle); }},
    {"Button21 delete the points of a class", [](EditingContext& c, int32_t) { return deleteClassShapes(c, ShapeKind::Point); }},
    {"Button22 delete the polygons of a class", [](EditingContext& c, int32_t) { return deleteClassShapes(c, ShapeKind::Polygon); }},
    {"Button23 unselect all", [](EditingContext& c, int32_t) { return unselectAll(c); }},
}};

// Our own exports that have an import, by the name tracewell-batch gives them.
const std::array<const char*, 5> exchangedFormats{"via", "coco", "coco-keypoints", "yolo-polygons", "yolo-boxes"};

// Exact equality with one of the allowed states, image by image. An empty `allowed` gives false.
bool anyOf(const std::vector<std::vector<ImageShapes>>& allowed, const std::vector<ImageShapes>& shapes)
{
    for (const auto& state : allowed)
        if (state == shapes)
            return true;
    return false;
}

// Lists the polygon, point and rectangle classes in that order, names quoted with no separator.
// Polygons {"a","b"}, no points and rectangles {"c"} give ["a""b"] [] ["c"].
std::string classesText(const Snapshot& snapshot)
{
    std::string text;
    for (const auto* list : {&snapshot.classesPolygones, &snapshot.classesPoints, &snapshot.classesrectangles}) {
        text += text.empty() ? "[" : " [";
        for (const std::string& classe : *list)
            text += "\"" + classe + "\"";
        text += "]";
    }
    return text;
}

// One empty `ImageShapes` per image: the only state a freshly opened folder with no recovery may
// show.
std::vector<ImageShapes> noShapes(std::size_t images)
{
    return std::vector<ImageShapes>(images);
}

}  // namespace

// `cwd_` is built from `tmp_`, which is declared before it, so files the program writes relative
// to where it runs land in the temporary folder.
SequenceBench::SequenceBench()
    : cwd_(tmp_.path()), photos_(tmp_ / "photos"), recovery_(tmp_ / "recovery"), exports_(tmp_ / "exports"),
      scratch_(tmp_ / "scratch")
{
    for (const fs::path& folder : {photos_, exports_, scratch_})
        fs::create_directories(folder);
    // Each picture gets its own marker, 4, 8 and 12, in the map's name order, so no two pictures
    // share content.
    int marker = 0;
    for (const auto& [name, area] : pictures)
        writeBytes(photos_ / name, jpegBytes(markedPicture(area.width, area.height, marker += 4, 2)));
    // The write is awaited so the autosave has finished before the dialog that ran the timer
    // answers.
    ui_.timerFires = [this] {
        keeper_->tick(ws_, ui_);
        keeper_->autosave().wait();
    };
    // The keeper and canvas actions must exist before the open, because `runChange` reports to
    // this bench and the bench forwards to the keeper.
    startSession();
    const std::string fault =
        openAndOffer([this] { return loadImageFolder(ws_, ui_, photos_); }, {noShapes(pictures.size())});
    if (!fault.empty())
        throw std::logic_error("the bench's folder does not open: " + fault);
    // `areas_` follows the workspace's image order, not the map's; `at` throws if the workspace
    // lists a name the map lacks.
    for (const std::string& image : ws_.images)
        areas_.push_back(pictures.at(image));
}

// Only the outermost change snapshots `changeBegan_`, so a nested change cannot overwrite the
// state undo must give back.
void SequenceBench::beforeChange(const Workspace& ws, ChangeScope scope)
{
    if (changing_++ == 0)
        changeBegan_ = snapshotOf(ws);
    keeper_->beforeChange(ws, scope);
}

// The guard keeps an `afterChange` with no matching `beforeChange` from driving the count below
// zero.
void SequenceBench::afterChange(const Workspace& ws, Outcome outcome)
{
    if (changing_ > 0)
        --changing_;
    keeper_->afterChange(ws, outcome);
}

// The old canvas actions are dropped first, before the keeper and the workspace they were built
// around are replaced.
void SequenceBench::startSession()
{
    changing_ = 0;
    actions_.reset();
    keeper_ = std::make_unique<WorkKeeper>(recovery_);
    ws_ = Workspace{};
    actions_ = std::make_unique<CanvasActions>(EditingContext{ws_, ui_, this});
}

// Seeding the answers also empties the dialog record, so the narration carries only this step's
// questions. A kill thrown from any dialog becomes a restart.
std::string SequenceBench::perform(const Step& step)
{
    ui_.answerFrom(step.answers);
    narration_ = describe(step);
    std::string fault;
    try {
        fault = dispatch(step);
    } catch (const KilledInDialog&) {
        fault = killAndRestart();
    }
    for (const std::string& line : ui_.record())
        narration_ += "; " + line;
    if (fault.empty())
        fault = checkAll();
    // A state is added to `committed_` only when it differs from the last one, so repeated states
    // do not lengthen it.
    if (fault.empty()) {
        auto shapes = shapesOfAll(ws_);
        if (shapes != committed_.back())
            committed_.push_back(std::move(shapes));
    }
    return fault;
}

std::string SequenceBench::dispatch(const Step& step)
{
    const TPoint at{step.a, step.b};
    // `step.a` is cast to `uint16_t` before the modulo so negative values still give an index. For
    // a = -1: 65535 % 7 = 1.
    const auto index = [&](std::size_t count) { return static_cast<std::size_t>(static_cast<uint16_t>(step.a)) % count; };
    switch (step.kind) {
    case StepKind::ChooseMode: return followed([&] { actions_->setActionMode(static_cast<int32_t>(index(7))); });
    case StepKind::Press: return followed([&] { actions_->press(at); });
    case StepKind::Move: return followed([&] { actions_->move(at); });
    case StepKind::Release: return followed([&] { actions_->release(at); });
    case StepKind::Button: {
        const ButtonCommand& button = buttons[index(buttons.size())];
        narration_ += " (" + std::string(button.name) + ", mode " + std::to_string(actions_->actionMode()) + ")";
        return followed([&] {
            EditingContext context{ws_, ui_, this};
            (void)button.run(context, actions_->actionMode());
        });
    }
    // Ctrl+D goes through `runChange` with the current-image scope, so the bench and the keeper
    // see it begin and end.
    case StepKind::CopyPrevious:
        return followed([&] {
            (void)runChange(ws_, this, ChangeScope::CurrentImage, [&] { return copyPreviousImageShapes(ws_, ui_); });
        });
    case StepKind::ShowImage:
        return followed([&] {
            if (!ws_.images.empty())
                selectImage(ws_, static_cast<int32_t>(index(ws_.images.size())));
        });
    case StepKind::Undo: return undoRedo(step, true);
    case StepKind::Redo: return undoRedo(step, false);
    case StepKind::ExportImport: return exportImport(step.a);
    case StepKind::ReopenFolder: return reopen();
    case StepKind::TimerTick:
        keeper_->tick(ws_, ui_);
        keeper_->autosave().wait();
        // The file now holds the work as it is, unless a change is under way (then as it began).
        if (changing_ == 0)
            committed_.erase(committed_.begin(), committed_.end() - 1);
        return {};
    case StepKind::Kill: return killAndRestart();
    case StepKind::Count: break;
    }
    return {};
}

// Runs what the window runs for one event, an error escaping it shown as the window shows it, then
// follows the undo history.
std::string SequenceBench::followed(const std::function<void()>& action)
{
    // The count taken before the action lets `followHistory` tell how many undo steps this one
    // event recorded.
    const std::size_t recorded = keeper_->history().recordedSteps();
    try {
        action();
    } catch (const KilledInDialog&) {
        throw;
    } catch (const std::exception& e) {
        ui_.error(e.what());
    }
    return followHistory(recorded);
}

// No new step means the shapes must be unchanged unless a change is open. Exactly one new step
// pushes a snapshot. More than one is a fault.
std::string SequenceBench::followHistory(std::size_t recordedBefore)
{
    const UndoHistory& history = keeper_->history();
    if (history.recordedSteps() == recordedBefore) {
        // A change still under way records when it ends; until then the shapes may move on.
        if (changing_ == 0) {
            const std::vector<ImageShapes> now = shapesOfAll(ws_);
            if (now != done_.back().shapes)
                return "the shapes changed and no undo step was recorded: " + shapesDifference(done_.back().shapes, now);
            done_.back() = snapshotOf(ws_);  // a rebuild of the class lists alone is no step
        }
        return {};
    }
    if (history.recordedSteps() != recordedBefore + 1)
        return std::to_string(history.recordedSteps() - recordedBefore) + " undo steps recorded for one event";
    // An index past the end means the restore was undone and is now lost from redo.
    if (restoreAt_ && *restoreAt_ >= done_.size())
        restoreAt_.reset();  // the undone restore cannot come back
    // A new step empties redo, as the history does.
    undone_.clear();
    // Undo gives back the state the change began from: its class lists may have been rebuilt since
    // the last step by changes of nothing else.
    if (changeBegan_.shapes != done_.back().shapes)
        return "the shapes changed between two changes: " + shapesDifference(done_.back().shapes, changeBegan_.shapes);
    done_.back() = changeBegan_;
    done_.push_back(snapshotOf(ws_));
    // When the history drops its oldest steps, the model drops its oldest states too, and the
    // restore's index moves down with them. For restoreAt_ = 1, one drop brings it to 0 and it is
    // cleared.
    while (done_.size() > history.undoableSteps() + 1) {
        done_.erase(done_.begin());
        if (restoreAt_ && --*restoreAt_ == 0)
            restoreAt_.reset();
    }
    return {};
}

std::string SequenceBench::undoRedo(const Step& step, bool undo)
{
    // One to four repeats: a = 5 gives 5 % 4 = 1, so two.
    const int times = 1 + static_cast<uint16_t>(step.a) % 4;
    for (int k = 0; k < times; ++k) {
        // Class lists may have been rebuilt without a step, so the current state is refreshed when
        // no change is open.
        if (changing_ == 0)
            done_.back() = snapshotOf(ws_);
        // This undo takes back the restore when the restore's state is the current one, the last
        // in `done_`.
        const bool restoreUndone = undo && restoreAt_ && *restoreAt_ + 1 == done_.size();
        const int messages = ui_.messagesShown();
        const bool did = undo ? keeper_->undo(ws_, ui_) : keeper_->redo(ws_);
        std::vector<Snapshot>& from = undo ? done_ : undone_;
        // Undo needs a state before the current one; redo needs an undone state.
        const bool expected = undo ? done_.size() > 1 : !undone_.empty();
        if (!did) {
            // With a change under way the history may refuse, so that is not a fault.
            if (expected && changing_ == 0)
                return std::string(undo ? "undo" : "redo") + " did nothing with a step to take";
            return {};
        }
        if (!expected)
            return std::string(undo ? "undo" : "redo") + " did something with no step to take";
        if (undo) {
            undone_.push_back(std::move(from.back()));
            done_.pop_back();
        } else {
            done_.push_back(std::move(from.back()));
            undone_.pop_back();
        }
        const Snapshot now = snapshotOf(ws_);
        if (now != done_.back())
            return std::string(undo ? "undo" : "redo") + " did not give back the state: " +
                   (now.shapes != done_.back().shapes ? shapesDifference(done_.back().shapes, now.shapes)
                                                      : "the class lists differ: expected " + classesText(done_.back()) +
                                                            ", found " + classesText(now));
        // Undoing a restore must move the restored work into the previous-recovery file and tell
        // the user where it went.
        if (restoreUndone) {
            const fs::path aside = previousRecoveryOf(recoveryFileFor(recovery_, photos_));
            if (!fs::exists(aside))
                return "undoing the restore kept nothing aside";
            const std::string difference = shapesDifference(undone_.back().shapes, readRecoveryFile(aside, ws_.images));
            if (!difference.empty())
                return "undoing the restore kept other work aside: " + difference;
            if (ui_.messagesShown() == messages)
                return "undoing the restore did not say where the restored work is";
        }
    }
    return {};
}

std::string SequenceBench::runMenuItem(const char* objectName)
{
    for (const MenuCommand& command : fileMenuCommands())
        if (std::string(command.objectName) == objectName)
            return followed([&] { (void)runChange(ws_, this, command.scope, [&] { return command.run(ws_, ui_); }); });
    throw std::logic_error(std::string("no menu item ") + objectName);
}

std::string SequenceBench::exportImport(int16_t which)
{
    // Cast to `uint16_t` then taken modulo the five formats, so any `which` picks one.
    const Format* format = findFormat(exchangedFormats[static_cast<uint16_t>(which) % exchangedFormats.size()]);
    narration_ += " (" + format->name + ")";
    const bool folder = format->pathKind == PathKind::Folder;
    // Each export gets a new numbered target: a `.json` file, or a folder created in advance for
    // folder formats.
    const fs::path target = exports_ / (std::to_string(exports_made_++) + (folder ? "" : ".json"));
    if (folder)
        fs::create_directories(target);
    ui_.file = ui_.folder = target;
    if (std::string fault = runMenuItem(format->exporter->menuItem); !fault.empty())
        return fault;
    // A folder export writes a folder of its own inside the one chosen: that is what is imported.
    fs::path imported = target;
    // The loop leaves `imported` at the last entry listed; the export is expected to have written
    // one folder there.
    if (folder)
        for (const auto& entry : fs::directory_iterator(target))
            imported = entry.path();
    ui_.file = ui_.folder = imported;
    return runMenuItem(format->importer->menuItem);
}

std::string SequenceBench::reopen()
{
    // Reopening must show exactly the work already open, so that state is the only one allowed.
    const std::vector<ImageShapes> before = shapesOfAll(ws_);
    ui_.folder = photos_;
    return openAndOffer([this] { return openImageFolder(ws_, ui_); }, {before});
}

std::string SequenceBench::killAndRestart()
{
    narration_ += " [killed]";
    // Nothing runs on the way out; a write already handed to the autosave's thread ends.
    const std::vector<std::vector<ImageShapes>> allowed = committed_;
    keeper_->autosave().discardPending();
    startSession();
    return openAndOffer([this] { return loadImageFolder(ws_, ui_, photos_); }, allowed);
}

std::string SequenceBench::openAndOffer(const std::function<Outcome()>& open,
                                        const std::vector<std::vector<ImageShapes>>& allowed)
{
    // Starting at Failed makes an open that throws count as failed; `followHistory` then checks
    // that no shapes changed without a step.
    Outcome opened = Outcome::Failed;
    try {
        opened = runChange(ws_, this, ChangeScope::AllImages, open);
    } catch (const std::exception& e) {
        ui_.error(e.what());
    }
    if (opened != Outcome::Done)
        return followHistory(keeper_->history().recordedSteps());
    // A successful open starts the model over from the opened state.
    keeper_->folderOpened();
    done_ = {snapshotOf(ws_)};
    undone_.clear();
    restoreAt_.reset();
    committed_ = {shapesOfAll(ws_)};

    changeBegan_ = done_.back();  // the offer reports its restore to the keeper itself
    const int asked = ui_.confirmations();
    const std::size_t recorded = keeper_->history().recordedSteps();
    const Outcome offer = keeper_->offerRecovery(ws_, ui_);
    if (std::string fault = followHistory(recorded); !fault.empty())
        return fault;
    const fs::path file = recoveryFileFor(recovery_, photos_);
    // The restored state is the last in `done_`, and it must be one of the states a kill could
    // have left.
    if (offer == Outcome::Done) {
        restoreAt_ = done_.size() - 1;
        committed_ = {shapesOfAll(ws_)};
        if (!anyOf(allowed, committed_.back()))
            return "the restore gave work that was never committed: " + shapesDifference(allowed.back(), committed_.back());
        return {};
    }
    // A question asked with no restore means the offer was declined: the file must have moved
    // aside and hold allowed work.
    if (ui_.confirmations() > asked) {
        const fs::path aside = previousRecoveryOf(file);
        if (!fs::exists(aside) || fs::exists(file))
            return "the declined recovery file was not moved aside";
        if (!anyOf(allowed, readRecoveryFile(aside, ws_.images)))
            return "the work kept aside was never committed";
        return {};
    }
    // No question and no restore with Failed means the bench's own file could not be read.
    if (offer == Outcome::Failed)
        return "our own recovery file could not be read";
    // Nothing was offered, so the workspace must already equal an allowed state.
    if (!anyOf(allowed, shapesOfAll(ws_)))
        return "the work was not offered back: " + shapesDifference(allowed.back(), shapesOfAll(ws_));
    return {};
}

std::string SequenceBench::checkAll()
{
    // The history must hold one step fewer than the model holds states.
    if (keeper_->history().undoableSteps() + 1 != done_.size())
        return "the history holds " + std::to_string(keeper_->history().undoableSteps()) + " steps, the model " +
               std::to_string(done_.size() - 1);
    // The structure, VIA round-trip and recovery round-trip checks all run, and the first
    // non-empty fault is returned.
    for (const std::string& fault : {structureFault(ws_, areas_), viaRoundTripFault(ws_, scratch_),
                                     recoveryRoundTripFault(ws_, scratch_)})
        if (!fault.empty())
            return fault;
    return {};
}

}  // namespace tracewell
