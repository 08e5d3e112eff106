#pragma once
// A folder's own COCO file: one file naming the folder's pictures (beside them, or in an
// "annotations" folder inside or beside theirs, as dataset tools leave it), found, loaded and
// written back whole, every member it held kept.

#include "app/own_files_found.hpp"

#include <optional>

namespace tracewell {

class ImportReport;
class Ui;
struct Workspace;

// The first COCO file (images and annotations listed) that names some of the folder's images.
std::optional<OwnFilesFound> findCocoFile(const Workspace& ws);

// Puts the file's shapes in `files` (a workspace of the folder without shapes); a file holding
// shapes the workspace could not keep (a duplicate) is marked as never to be written over. Throws
// for a file that cannot be read.
void loadCocoFile(Workspace& files, OwnFilesFound& found, ImportReport& report);

// Writes the file from the workspace, through a temporary file renamed over it. Throws, writing
// nothing, when a picture's size cannot be read.
void writeCocoFile(const Workspace& ws, const InPlaceWork& work, Ui& ui);

}  // namespace tracewell
