#pragma once
// Opening an image folder: the menu command and the loading it shares with the batch front end.

#include "foundations/outcome.hpp"
#include "io/folder_check.hpp"

#include <filesystem>
#include <memory>

namespace tracewell {

class Ui;
struct Workspace;

// The open-folder menu command: asks for a folder (preset from "dir_images.txt"), records it there,
// then loads it. Cancelled when the dialog is; Failed when the folder could not be loaded.
Outcome openImageFolder(Workspace& ws, Ui& ui);

// Resets the workspace for `folder`, lists its images, puts each JPEG upright and makes the first image
// current. On a file that cannot be put upright: a message naming it, no images, Failed.
Outcome loadImageFolder(Workspace& ws, Ui& ui, const std::filesystem::path& folder);

// The same with only the first image checked before it returns: the others are listed at once and
// `rest` checks them behind (left empty when nothing is left to check). Whatever needs one of them
// upright waits for its check, and a failure of the check ends the opening by stopOpeningOn. A
// check `rest` held before is stopped once a folder is chosen.
Outcome openImageFolderCheckingBehind(Workspace& ws, Ui& ui, std::unique_ptr<FolderCheck>& rest);
Outcome loadImageFolderCheckingBehind(Workspace& ws, Ui& ui, const std::filesystem::path& folder,
                                      std::unique_ptr<FolderCheck>& rest);

// The end of an opening whose check stopped on a file: the message naming it, no images, no
// current image, as when the opening itself stops on it.
void stopOpeningOn(Workspace& ws, Ui& ui, const FolderCheck::Failure& failure);

}  // namespace tracewell
