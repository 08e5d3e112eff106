#pragma once
// A workspace over a folder of small generated JPEGs, as if the folder had just been opened, with
// the images in the order given.

#include "shell/workspace.hpp"

#include <filesystem>
#include <string>
#include <vector>

struct TestImage {
    std::string name;
    int width = 16;
    int height = 16;
};

// Writes the JPEGs into `folder` (created when missing).
Workspace workspaceOfImages(const std::filesystem::path& folder, const std::vector<TestImage>& images);
