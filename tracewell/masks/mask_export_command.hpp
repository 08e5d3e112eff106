#pragma once
// The mask export: writes the job folder, runs stencilor on it, and copies the masks it made into
// a folder the user picks, as a sub-folder "masks".

#include "app/outcome.hpp"
#include "masks/mask_job.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

namespace tracewell {

class Ui;
struct Workspace;

// stencilor as the running program finds it: in the companion folder when installed, else beside it.
std::filesystem::path stencilorProgram();

// While stencilor runs: the images it has done so far (from its console lines) and the number of
// images, on the calling thread, at every image and at least every 50 ms, so that a window can
// show the count and keep painting.
using MaskProgress = std::function<void(std::size_t done, std::size_t total)>;

// Done once the masks are saved ("Enregistré !" / "Saved !"). Cancelled when no image is open or
// the folder dialog was cancelled; Failed when a job step or stencilor failed (the user is told,
// and the masks made so far stay in the job folder) or the chosen folder holds "masks" already.
// A stencilor still running after `timeLimit` (stencilorTimeLimit when not given) is stopped and
// counts as failed.
Outcome exportMasks(const Workspace& ws, Ui& ui, const MaskSettings& settings, const std::filesystem::path& stencilor,
                    const MaskProgress& progress = {},
                    std::optional<std::chrono::milliseconds> timeLimit = std::nullopt);

// How long stencilor may run before it counts as hung: ten minutes, and thirty seconds more per
// image. A 12-megapixel mask takes about a second; the margin is for a loaded machine and for
// polygons of a million vertices.
std::chrono::milliseconds stencilorTimeLimit(std::size_t imageCount);

}  // namespace tracewell
