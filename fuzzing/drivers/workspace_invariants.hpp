#pragma once
// What must hold of the workspace after every step a user takes, each check giving "" or what it
// found broken.

#include "editing/image_shapes.hpp"
#include "geometry/picture_clip.hpp"
#include "model/workspace.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

// The annotations with the class lists: what undo and redo put back.
struct Snapshot {
    std::vector<ImageShapes> shapes;
    std::vector<std::string> classesPolygones, classesPoints, classesrectangles;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot snapshotOf(const Workspace& ws);
std::vector<ImageShapes> shapesOfAll(const Workspace& ws);

// The per-image lists aligned with the images, the current image and the selection indices valid
// (or -1), every class in use in its kind's list, no shape without a class, every shape inside its
// picture (`areas`, by image).
std::string structureFault(const Workspace& ws, const std::vector<PictureArea>& areas);

// Our VIA export of the workspace, imported into the same folder emptied, gives every shape back
// (less the repeats an import leaves out). `scratch` is a folder for the file.
std::string viaRoundTripFault(const Workspace& ws, const std::filesystem::path& scratch);

// The recovery file written now restores exactly the workspace's shapes.
std::string recoveryRoundTripFault(const Workspace& ws, const std::filesystem::path& scratch);

// Where two shape lists first differ, in words.
std::string shapesDifference(const std::vector<ImageShapes>& expected, const std::vector<ImageShapes>& actual);

}  // namespace tracewell
