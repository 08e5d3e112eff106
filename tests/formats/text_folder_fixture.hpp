#pragma once
// For the tests of the folder formats: the images of FormatFixture, a folder "out" to export into
// or import from, and the commands run with the folder dialog answered.

#include "format_fixture.hpp"

#include <string>
#include <vector>

namespace tracewell {

struct TestImage {
    std::string name;
    int width = 16;
    int height = 16;
};

class TextFolderFixture : public FormatFixture {
protected:
    explicit TextFolderFixture(const std::vector<TestImage>& images)
    {
        for (const TestImage& image : images)
            addImage(image.name, image.width, image.height);
        std::filesystem::create_directory(out);
    }

    // Runs an export into `out`; returns the folder it names.
    std::filesystem::path exportInto(Outcome (*command)(const Workspace&, Ui&), const std::string& folderName)
    {
        ui.folderAnswers.push_back(out);
        command(ws, ui);
        return out / folderName;
    }

    Outcome importFrom(Outcome (*command)(Workspace&, Ui&), const std::filesystem::path& folder)
    {
        ui.folderAnswers.push_back(folder);
        return command(ws, ui);
    }

    WorkingDirectory cwd{tmp.path()};  // "dir_images.txt" is read from here
    std::filesystem::path out = tmp / "out";
};

}  // namespace tracewell
