#pragma once
// For the tests of the folder formats: generated images in "photos", a folder "out" to export into
// or import from, and the commands run with the folder dialog answered.

#include "shell/workspace.hpp"
#include "support/fake_ui.hpp"
#include "support/image_workspace.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class TextFolderFixture : public testing::Test {
protected:
    explicit TextFolderFixture(const std::vector<TestImage>& images) : ws(workspaceOfImages(tmp / "photos", images))
    {
        std::filesystem::create_directory(out);
    }

    // Runs an export into `out`; returns the folder it names.
    std::filesystem::path exportInto(void (*command)(const Workspace&, Ui&), const std::string& folderName)
    {
        ui.folderAnswers.push_back(out);
        command(ws, ui);
        return out / folderName;
    }

    void importFrom(void (*command)(Workspace&, Ui&), const std::filesystem::path& folder)
    {
        ui.folderAnswers.push_back(folder);
        command(ws, ui);
    }

    TempDir tmp;
    WorkingDirectory cwd{tmp.path()};  // "dir_images.txt" is read from here
    FakeUi ui;
    Workspace ws;
    std::filesystem::path out = tmp / "out";
};
