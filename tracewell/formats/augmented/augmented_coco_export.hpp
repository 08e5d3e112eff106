#pragma once
// The augmented COCO exports: every image of the folder in eight orientations (the unchanged
// picture and seven rotations/flips) with one COCO document, polygons or keypoints, whose
// annotations are transformed to match. The result is assembled in the work folder
// "masks_and_images" beside the program (`direxe`), then copied into a folder the user picks.

#include "foundations/outcome.hpp"

#include <filesystem>
#include <string>

namespace tracewell {

class Ui;
struct Workspace;

inline const std::string augmentedFolderName = "masks_and_images";

// `direxe`/masks_and_images: rebuilt by every run, left in place afterwards.
std::filesystem::path augmentedWorkFolder(const Workspace& ws);

// The menu commands. `threads` encode the pictures (0: one per core); the files written do not
// depend on it. Done when the result was copied into the chosen folder; Cancelled when there is
// nothing to export or the folder dialog is cancelled (the work folder stays as built).
Outcome exportCocoPolygonsAugmented(Workspace& ws, Ui& ui, unsigned threads = 0);
Outcome exportCocoKeypointsAugmented(Workspace& ws, Ui& ui, unsigned threads = 0);

}  // namespace tracewell
