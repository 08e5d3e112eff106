#pragma once
// The mask export: writes the job folder, runs stencilor on it, and copies the masks it made into
// a folder the user picks, as a sub-folder "masks".

#include "foundations/outcome.hpp"
#include "masks/mask_job.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>

namespace tracewell {

class Ui;
struct Workspace;

// stencilor as the running program finds it: in the companion folder when installed, else beside it.
std::filesystem::path stencilorProgram();

// While stencilor runs: the images it has done so far (from its console lines) and the number of
// images, on the calling thread, at every image and at least every 50 ms, so that a window can
// show the count and keep painting.
using MaskProgress = std::function<void(std::size_t done, std::size_t total)>;
// Asked as often while stencilor runs: true stops it (the user's Cancel).
using StopRequest = std::function<bool()>;

// Done once the masks are saved ("Enregistré !" / "Saved !"); pictures stencilor could not read are
// skipped, named in a warning first. Cancelled when no image is open, the
// folder dialog was cancelled, or the run was stopped on request (the user is told, and the masks
// made so far stay in the job folder); Failed when a job step or stencilor failed (likewise told)
// or the chosen folder holds "masks" already. stencilor is waited for without time limit.
Outcome exportMasks(const Workspace& ws, Ui& ui, const MaskSettings& settings, const std::filesystem::path& stencilor,
                    const MaskProgress& progress = {}, const StopRequest& stopRequested = {});

}  // namespace tracewell
