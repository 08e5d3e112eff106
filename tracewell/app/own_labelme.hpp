#pragma once
// A folder's own LabelMe files ("cat.json" beside "cat.jpg"), the way labelme keeps its work:
// found, loaded and written back one image at a time.

#include "app/own_files_found.hpp"

#include <cstddef>
#include <optional>

namespace tracewell {

class ImportReport;
struct Workspace;

// The LabelMe files named after the folder's images; none when no image has one. Another tool's
// JSON under a picture's name is marked as never to be written over.
std::optional<OwnFilesFound> findLabelMeFiles(const Workspace& ws);

// Puts the files' shapes in `files` (a workspace of the folder without shapes) and marks the files
// holding shapes it could not keep (a duplicate) as never to be written over. Throws for a file
// that cannot be read, naming it.
void loadLabelMeFiles(Workspace& files, OwnFilesFound& found, ImportReport& report);

// Writes image `image`'s file from the workspace, through a temporary file renamed over it.
void writeLabelMeFile(const Workspace& ws, const InPlaceWork& work, std::size_t image);

}  // namespace tracewell
