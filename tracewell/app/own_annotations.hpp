#pragma once
// The annotation files a folder of images holds itself, found and loaded when the folder opens:
// a LabelMe file beside each picture ("cat.json" for "cat.jpg"), the way labelme keeps its work.

#include "app/in_place_work.hpp"

#include <optional>

namespace tracewell {

class Ui;
struct Workspace;

// Right after a folder was opened (its images listed, no shapes yet): when LabelMe files are named
// after some of its images, loads their shapes and says so ("LabelMe files for 16 of 16 images",
// with what was left out); the work returned remembers each file for the save in place. Nothing
// found: nothing said, no work. A file that cannot be read is named in an error and nothing is
// loaded (no work: the folder stays open without its files, which no save can then touch).
std::optional<InPlaceWork> openOwnAnnotations(Workspace& ws, Ui& ui);

}  // namespace tracewell
