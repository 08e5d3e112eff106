#pragma once
// The annotation files a folder of images holds itself, found and loaded when the folder opens:
// a LabelMe file beside each picture ("cat.json" for "cat.jpg"), the way labelme keeps its work,
// or YOLO labels with their class names.

#include "app/in_place_work.hpp"

#include <optional>

namespace tracewell {

class Ui;
struct Workspace;

// Right after a folder was opened: when it holds annotation files for some of its images, loads
// their shapes and says so ("LabelMe files for 16 of 16 images", with what was left out); a folder
// holding several kinds asks which (none when cancelled). The work returned remembers each file
// for the save in place. When the opening restored newer work from the recovery file, that work
// stays as it is and the files only tell what is on disk. Nothing found: nothing said, no work.
// A file that cannot be read is named in an error and nothing is loaded (no work: the folder stays
// open without its files, which no save can then touch).
std::optional<InPlaceWork> openOwnAnnotations(Workspace& ws, Ui& ui);

}  // namespace tracewell
