#pragma once
// Workspaces of images without shapes, the lists kept per image sized to them.

#include "model/workspace.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

// The images `names` of `directory`, none shown.
inline Workspace imagesWorkspace(const std::filesystem::path& directory, const std::vector<std::string>& names)
{
    Workspace ws;
    ws.directory = directory;
    ws.images = names;
    ws.imagesContent.resize(names.size());
    ws.pointsImages.resize(names.size());
    ws.rectangles.resize(names.size());
    return ws;
}

// One image, `name`, shown.
inline Workspace oneImageWorkspace(const std::string& name = "a.jpg")
{
    Workspace ws = imagesWorkspace({}, {name});
    ws.indexImage = 0;
    return ws;
}

}  // namespace tracewell
