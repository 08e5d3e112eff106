#include "masks/mask_export_command.hpp"

#include "masks/program_launch.hpp"
#include "io/app_folder.hpp"
#include "io/file_io.hpp"
#include "io/folder_utils.hpp"
#include "app/texts.hpp"
#include "app/ui.hpp"
#include "model/workspace.hpp"

namespace tracewell {

namespace fs = std::filesystem;

fs::path stencilorBesideExecutable()
{
    return executableFolder() / "stencilor";
}

namespace {

std::string quoted(const fs::path& path)
{
    return "\"" + path.string() + "\"";
}

// Why stencilor made no complete set of masks, with what it wrote on its error stream.
std::string stencilorFailure(const fs::path& stencilor, const ProgramOutcome& run, std::chrono::milliseconds timeLimit,
                             const fs::path& masks, int32_t langue)
{
    if (!run.started)
        return tr(Text::ProgramNotStarted, langue) + " " + quoted(stencilor) + "\r" + run.startError;
    std::string text = tr(Text::ProgramFailed, langue) + " " + quoted(stencilor) + " ";
    if (run.timedOut)
        text += tr(Text::ProgramTimedOut, langue) + " " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeLimit).count());
    else if (run.signal != 0)
        text += tr(Text::ProgramSignal, langue) + " " + std::to_string(run.signal);
    else
        text += tr(Text::ProgramExitStatus, langue) + " " + std::to_string(run.exitStatus);
    for (const std::string& line : splitLines(run.errors))
        text += "\r" + line;
    return text + "\r" + tr(Text::MasksSoFar, langue) + " " + quoted(masks);
}

bool saveMasksInChosenFolder(const Workspace& ws, Ui& ui)
{
    const fs::path masks = ws.direxe / "masks";
    const auto chosen = ui.pickFolder({});
    if (!chosen)
        return false;
    std::error_code ec;
    if (fs::is_directory(*chosen / "masks", ec)) {
        ui.error(folderExistsMessage("masks", ws.langue));
        return false;
    }
    if (!CopyFolder(masks.string(), chosen->string())) {
        ui.error(folderTaskMessage(Text::CannotCopyFolder, masks.string(), ws.langue));
        return false;
    }
    ui.message(tr(Text::FolderSaved, ws.langue));
    return true;
}

}  // namespace

std::chrono::milliseconds stencilorTimeLimit(std::size_t imageCount)
{
    return std::chrono::minutes(2) + std::chrono::seconds(10) * static_cast<long long>(imageCount);
}

bool exportMasks(const Workspace& ws, Ui& ui, const MaskSettings& settings, const fs::path& stencilor)
{
    return exportMasks(ws, ui, settings, stencilor, stencilorTimeLimit(ws.images.size()));
}

bool exportMasks(const Workspace& ws, Ui& ui, const MaskSettings& settings, const fs::path& stencilor,
                 std::chrono::milliseconds timeLimit)
{
    if (ws.images.empty()) {
        ui.error(tr(Text::NoImageOpened, ws.langue));
        return false;
    }
    if (!writeMaskJob(ws, ui, settings))
        return false;
    const ProgramOutcome run = LanceAppliAttenteFin(stencilor, ws.direxe, {}, false, timeLimit);
    if (!run.succeeded()) {
        ui.error(stencilorFailure(stencilor, run, timeLimit, ws.direxe / "masks", ws.langue));
        return false;
    }
    return saveMasksInChosenFolder(ws, ui);
}

}  // namespace tracewell
