#pragma once
// A folder's own YOLO labels: a label folder ("labels/" inside the image folder, the "labels"
// folder standing where "images" stands in a dataset's tree, or the image folder itself) holding a
// text file per image and the class names ("classes.txt" or a dataset description). Found, loaded
// and written back one image at a time, each unchanged shape keeping its line as it was read.

#include "app/own_files_found.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

class ImportReport;
struct Workspace;

// The first label folder that names its classes and has a file for some image; the format (boxes
// or polygons) is the one of the first line found.
std::optional<OwnFilesFound> findYoloLabels(const Workspace& ws);

// Puts the labels' shapes and class list in `files` (a workspace of the folder without shapes);
// an image's file with a line skipped is marked as never to be written over. The skipped lines
// go to `lineErrors`. Throws for a file that cannot be read.
void loadYoloLabels(Workspace& files, OwnFilesFound& found, ImportReport& report, std::vector<std::string>& lineErrors);

// Writes image `image`'s label file from the workspace, through a temporary file renamed over it:
// a shape as it was read keeps its line, another gets a new one; a class the list lacks is added
// to "classes.txt" (a dataset description is not rewritten: such a class is refused). Throws,
// writing nothing, for shapes of a kind the format does not hold.
void writeYoloLabels(const Workspace& ws, InPlaceWork& work, std::size_t image);

}  // namespace tracewell
