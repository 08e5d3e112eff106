#pragma once
// The mask export: writes the job folder, runs stencilor on it, and copies the masks it made into
// a folder the user picks, as a sub-folder "masks".

#include "app/outcome.hpp"
#include "masks/mask_job.hpp"

#include <filesystem>

namespace tracewell {

class Ui;
struct Workspace;

// stencilor as installed: beside the running program.
std::filesystem::path stencilorBesideExecutable();

// Done once the masks are saved ("Enregistré !" / "Saved !"). Cancelled when no image is open or
// the folder dialog was cancelled; Failed when a job step or stencilor failed (the user is told,
// and the masks made so far stay in the job folder) or the chosen folder holds "masks" already.
Outcome exportMasks(const Workspace& ws, Ui& ui, const MaskSettings& settings, const std::filesystem::path& stencilor);

}  // namespace tracewell
