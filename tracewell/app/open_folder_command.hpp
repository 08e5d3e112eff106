#pragma once
// Opening an image folder: the menu command and the loading it shares with the batch front end.

#include "foundations/outcome.hpp"

#include <filesystem>

namespace tracewell {

class Ui;
struct Workspace;

// The open-folder menu command: asks for a folder (preset from "dir_images.txt"), records it there,
// then loads it. Cancelled when the dialog is; Failed when the folder could not be loaded.
Outcome openImageFolder(Workspace& ws, Ui& ui);

// Resets the workspace for `folder`, lists its images, puts each JPEG upright and makes the first image
// current. On a file that cannot be put upright: a message naming it, no images, Failed.
Outcome loadImageFolder(Workspace& ws, Ui& ui, const std::filesystem::path& folder);

}  // namespace tracewell
