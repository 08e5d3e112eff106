#pragma once
// The mask export: writes the job folder, runs stencilor on it, and copies the masks it made into
// a folder the user picks, as a sub-folder "masks".

#include "masks/mask_job.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>

namespace tracewell {

class Ui;
struct Workspace;

// stencilor as installed: beside the running program.
std::filesystem::path stencilorBesideExecutable();

// True once the masks are saved ("Enregistré !" / "Saved !"). False when no image is open, when a
// job step or stencilor failed (the user is told, and the masks made so far stay in the job
// folder), when the folder dialog was cancelled, or when the chosen folder holds "masks" already.
bool exportMasks(const Workspace& ws, Ui& ui, const MaskSettings& settings, const std::filesystem::path& stencilor);

// How long stencilor may run before it counts as hung and is stopped: two minutes, and ten seconds
// more per image (a 12-megapixel mask takes about a second).
std::chrono::milliseconds stencilorTimeLimit(std::size_t imageCount);

// exportMasks with the time limit given.
bool exportMasks(const Workspace& ws, Ui& ui, const MaskSettings& settings, const std::filesystem::path& stencilor,
                 std::chrono::milliseconds timeLimit);

}  // namespace tracewell
