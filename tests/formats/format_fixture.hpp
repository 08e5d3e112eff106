#pragma once
// An open image folder of small generated JPEGs, a scripted Ui, and helpers to write the files an
// import reads. Shared by the format tests.

#include "model/workspace.hpp"
#include "support/annotation_state.hpp"
#include "support/fake_ui.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tracewell {

struct FormatFixture : testing::Test {
    TempDir tmp;
    FakeUi ui;
    Workspace ws;

    FormatFixture()
    {
        ws.directory = tmp / "images";
        std::filesystem::create_directory(ws.directory);
    }

    // Appends an image of the open folder, as the folder opening does.
    int addImage(const std::string& name, int width = 64, int height = 48)
    {
        writeBytes(ws.directory / name, jpegBytes(markedPicture(width, height, 0, 0)));
        ws.images.push_back(name);
        ws.imagesContent.emplace_back();
        ws.pointsImages.emplace_back();
        ws.rectangles.emplace_back();
        ws.indexImage = 0;
        return static_cast<int>(ws.images.size()) - 1;
    }

    void addPolygon(int image, std::vector<TPoint> points, const std::string& classe)
    {
        ws.imagesContent[image].polygones.push_back({std::move(points), classe});
    }

    void addPoint(int image, TPoint p, const std::string& classe, int32_t polygone = 0)
    {
        ws.pointsImages[image].points.push_back({p, classe, polygone});
    }

    std::uintmax_t imageSize(const std::string& name) const { return std::filesystem::file_size(ws.directory / name); }

    // A file for an import to read, answered to the next file dialog.
    std::filesystem::path givenFile(const std::string& content, const std::string& name = "in.json")
    {
        const auto file = tmp / name;
        writeTextFile(file, content);
        ui.fileAnswers.push_back(file);
        return file;
    }

    std::filesystem::path exportTarget(const std::string& name = "out.json")
    {
        ui.fileAnswers.push_back(tmp / name);
        return tmp / name;
    }
};

}  // namespace tracewell
