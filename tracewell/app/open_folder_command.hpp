#pragma once
// Opening an image folder: the menu command and the loading it shares with the batch front end.

#include "foundations/outcome.hpp"
#include "io/folder_check.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tracewell {

class Ui;
struct Workspace;

// The open-folder menu command: asks for a folder (preset from "dir_images.txt"), records it there,
// then loads it. Cancelled when the dialog is; Failed when the folder could not be loaded.
Outcome openImageFolder(Workspace& ws, Ui& ui);

// Resets the workspace for `folder`, lists its images, puts each JPEG upright and makes the first image
// current. A file that cannot be listed or checked (io/image_folder.hpp) is left out, and the files
// left out are reported once at the end (reportLeftOut). Failed only when the folder cannot be read.
Outcome loadImageFolder(Workspace& ws, Ui& ui, const std::filesystem::path& folder);

// The same with only the first image checked before it returns: the others are listed at once and
// `rest` checks them behind (left empty when nothing is left to check); the files it leaves out are
// the ones the caller drops (dropImage) and reports (FolderCheck::leftOut) when it ends. Whatever
// needs one of them upright waits for its check. A check `rest` held before is stopped once a
// folder is chosen.
Outcome openImageFolderCheckingBehind(Workspace& ws, Ui& ui, std::unique_ptr<FolderCheck>& rest);
Outcome loadImageFolderCheckingBehind(Workspace& ws, Ui& ui, const std::filesystem::path& folder,
                                      std::unique_ptr<FolderCheck>& rest);

// Drops image `index`, which the check behind left out, with its (empty) shape lists; the current
// image stays the same image.
void dropListedImage(Workspace& ws, std::size_t index);

// The files an opening left out, one line each under one heading: a message box for a few, the
// warnings dialog for a long list; nothing when there are none.
void reportLeftOut(Ui& ui, const std::vector<std::string>& lines, int32_t langue);

}  // namespace tracewell
