/*
 * Runs the mask export from start to finish. writeMaskJob fills the job folder, and stencilor then
 * runs in it while countingImages turns its console lines into progress calls and polls for a
 * stop. After a run that succeeds or only skips unreadable images, the job's masks folder is moved
 * into a folder the user picks.
 */
#include "masks/mask_export_command.hpp"

#include "masks/mask_job_layout.hpp"
#include "masks/program_launch.hpp"
#include "io/app_folder.hpp"
#include "io/file_io.hpp"
#include "io/folder_utils.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

namespace tracewell {

namespace fs = std::filesystem;

fs::path stencilorProgram()
{
    return companionProgram("stencilor");
}

namespace {

std::string quoted(const fs::path& path)
{
    // For messages: the path as it is, between double quotes.
    return "\"" + path.string() + "\"";
}

// Why stencilor made no complete set of masks, with what it wrote on its error stream.
std::string stencilorFailure(const fs::path& stencilor, const ProgramOutcome& run, const fs::path& masks, int32_t langue)
{
    if (!run.started)
        return tr(Text::ProgramNotStarted, langue) + " " + quoted(stencilor) + "\r" + run.startError;
    std::string text = tr(Text::ProgramFailed, langue) + " " + quoted(stencilor) + " ";
    // Stopped is checked first. A stop kills the group with SIGKILL, so such a run also carries a
    // signal, yet it must read as the user's stop.
    if (run.stopped)
        text += tr(Text::ProgramStopped, langue);
    else if (run.signal != 0)
        text += tr(Text::ProgramSignal, langue) + " " + std::to_string(run.signal);
    else
        text += tr(Text::ProgramExitStatus, langue) + " " + std::to_string(run.exitStatus);
    // stencilor's error stream follows one line at a time, each after a \r, then where the masks
    // made so far lie.
    for (const std::string& line : splitLines(run.errors))
        text += "\r" + line;
    return text + "\r" + tr(Text::MasksSoFar, langue) + " " + quoted(masks);
}

Outcome saveMasksInChosenFolder(const Workspace& ws, Ui& ui)
{
    const fs::path masks = ws.direxe / mask_job::masksFolder;
    const auto chosen = ui.pickFolder({});
    if (!chosen)
        return Outcome::Cancelled;
    std::error_code ec;
    // A masks folder already in the chosen folder is refused before anything is moved.
    if (fs::is_directory(*chosen / mask_job::masksFolder, ec)) {
        ui.error(folderExistsMessage(mask_job::masksFolder, ws.langue));
        return Outcome::Failed;
    }
    // Moved, not copied: the masks of a large folder are not left behind twice.
    if (!moveFolderInto(masks, *chosen)) {
        ui.error(folderTaskMessage(Text::CannotCopyFolder, masks.string(), ws.langue));
        return Outcome::Failed;
    }
    ui.message(tr(Text::FolderSaved, ws.langue));
    return Outcome::Done;
}

// stencilor's console shows "processing : <name> ..." once an image is done.
ProgramWatch countingImages(const MaskProgress& progress, const StopRequest& stopRequested, std::size_t total,
                            std::size_t& done)
{
    ProgramWatch watch;
    watch.stopRequested = stopRequested;
    if (!progress)
        return watch;
    // Both lambdas hold progress and done by reference, so the watch must not outlive them;
    // exportMasks keeps both alive until the run returns. done < total keeps the count at most the
    // number of images.
    watch.outputLine = [&progress, &done, total](const std::string& line) {
        if (line.starts_with("processing : ") && done < total)
            progress(++done, total);
    };
    // Called at each polling interval, so the count is shown again while no image finishes.
    watch.waiting = [&progress, &done, total] { progress(done, total); };
    return watch;
}

}  // namespace

Outcome exportMasks(const Workspace& ws, Ui& ui, const MaskSettings& settings, const fs::path& stencilor,
                    const MaskProgress& progress, const StopRequest& stopRequested)
{
    if (ws.images.empty()) {
        ui.error(tr(Text::NoImageOpened, ws.langue));
        return Outcome::Cancelled;
    }
    if (!writeMaskJob(ws, ui, settings))
        return Outcome::Failed;
    std::size_t done = 0;
    // An outputLine in the watch makes the launcher capture standard output although false is
    // passed.
    const ProgramOutcome run = LanceAppliAttenteFin(stencilor, ws.direxe, {}, false,
                                                    countingImages(progress, stopRequested, ws.images.size(), done));
    // A run that ended by itself with unreadableImagesStatus counts as done: the unreadable images
    // are named in a warning and the masks are still saved.
    const bool skipped = run.started && !run.stopped && run.signal == 0 &&
                         run.exitStatus == mask_job::unreadableImagesStatus;
    if (skipped) {
        std::string text = tr(Text::MasksOfUnreadableImages, ws.langue);
        for (const std::string& line : splitLines(run.errors))
            text += "\r" + line;
        ui.warning(text);
    } else if (!run.succeeded()) {
        ui.error(stencilorFailure(stencilor, run, ws.direxe / mask_job::masksFolder, ws.langue));
        // A stopped run is the user's Cancel; any other failed run is Failed.
        return run.stopped ? Outcome::Cancelled : Outcome::Failed;
    }
    return saveMasksInChosenFolder(ws, ui);
}

}  // namespace tracewell
