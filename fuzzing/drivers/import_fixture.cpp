/*
 * Builds a temporary tree holding an input folder, an images folder of two generated JPEGs and a
 * program folder, and a workspace whose images already hold a polygon each, one point and one
 * rectangle. writeInputs empties the input folder before writing a target's files. runImport then
 * runs the import on a copy of the workspace and checks the error contract, the lengths of the
 * per-image lists and the polygons' vertices.
 */
#include "drivers/import_fixture.hpp"

#include "support/annotation_state.hpp"
#include "support/jpeg_fixtures.hpp"

#include <fstream>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// Writes the picture and appends one entry to each of the four per-image lists, keeping them equal
// in length, as runImport later requires.
void addImage(Workspace& ws, const std::string& name, int width, int height)
{
    writeBytes(ws.directory / name, jpegBytes(markedPicture(width, height, 2, 2)));
    ws.images.push_back(name);
    ws.imagesContent.emplace_back();
    ws.pointsImages.emplace_back();
    ws.rectangles.emplace_back();
}

}  // namespace

// input_ is built from tmp_, which works because tmp_ is declared before input_ and so exists
// first.
ImportFixture::ImportFixture() : input_(tmp_ / "input")
{
    fs::create_directory(input_);
    workspace_.directory = tmp_ / "images";
    workspace_.direxe = tmp_ / "program";
    fs::create_directory(workspace_.directory);
    fs::create_directory(workspace_.direxe);
    addImage(workspace_, "a.jpg", 64, 48);
    addImage(workspace_, "b.jpg", 40, 30);
    workspace_.indexImage = 0;
    workspace_.imagesContent[0].polygones.push_back({{{1, 1}, {20, 1}, {20, 20}}, "cat"});
    workspace_.imagesContent[1].polygones.push_back({{{0, 0}, {39, 0}, {39, 29}, {0, 29}}, "dog"});
    workspace_.pointsImages[0].points.push_back({{5, 5}, "eye", 1});
    workspace_.rectangles[1].rectangles.push_back({{2, 3}, {10, 12}, "box"});
    workspace_.classesPolygones = {"cat", "dog"};
    workspace_.classesPoints = {"eye"};
    workspace_.classesrectangles = {"box"};
}

void ImportFixture::writeInputs(const std::vector<std::pair<std::string, std::string_view>>& files) const
{
    // Removes the earlier input's files, so a name the new input lacks doesn't stay behind and get
    // read.
    for (const auto& entry : fs::directory_iterator(input_))
        fs::remove(entry.path());
    for (const auto& [name, content] : files) {
        std::ofstream out(input_ / name, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
}

std::string ImportFixture::runImport(const std::function<void(Workspace&, Ui&)>& import) const
{
    // A fresh copy per run, so no import's changes reach workspace_.
    Workspace ws = workspace_;
    FuzzUi ui;
    ui.file = inputFile();
    ui.folder = input_;
    // The snapshot is compared only when the import reported at least one error.
    const auto before = annotationState(ws);
    import(ws, ui);
    if (ui.errorCount > 0 && annotationState(ws) != before)
        return "an import that reported an error changed the workspace";
    const std::size_t n = ws.images.size();
    if (ws.imagesContent.size() != n || ws.pointsImages.size() != n || ws.rectangles.size() != n)
        return "the per-image lists no longer match the images";
    for (const auto& image : ws.imagesContent)
        for (const auto& polygon : image.polygones)
            if (polygon.points.empty())
                return "a polygon without vertices";
    // An empty string means no rule was broken.
    return {};
}

}  // namespace tracewell
