#include "app/open_folder_command.hpp"

#include "io/file_io.hpp"
#include "io/image_folder.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

void resetForNewFolder(Workspace& ws, const fs::path& folder)
{
    libereImagesContent(ws);
    ws.rectangle_.topleft = {-1, -1};
    ws.polygone.points.clear();
    ws.directory = folder;
    ws.images.clear();
    ws.indexImage = -1;
}

bool listUprightImages(Workspace& ws, Ui& ui)
{
    std::vector<std::string> names;
    try {
        names = scanImageFolder(ws.directory);
    } catch (const fs::filesystem_error& e) {
        ui.error(ws.directory.string() + "\r" + e.code().message());
        return false;
    }
    for (const std::string& name : names) {
        try {
            prepareListedImage(ws.directory / name);
        } catch (const std::exception& e) {
            ui.error(name + "\r" + e.what());
            ws.images.clear();
            return false;
        }
        ws.images.push_back(name);
    }
    return true;
}

}  // namespace

Outcome loadImageFolder(Workspace& ws, Ui& ui, const fs::path& folder)
{
    resetForNewFolder(ws, folder);
    if (!listUprightImages(ws, ui))
        return Outcome::Failed;
    const std::size_t n = ws.images.size();
    ws.imagesContent.assign(n, {});
    ws.pointsImages.assign(n, {});
    ws.rectangles.assign(n, {});
    if (n > 0) {
        selectImage(ws, 0);
        ui.repaint();
    }
    return Outcome::Done;
}

Outcome openImageFolder(Workspace& ws, Ui& ui)
{
    ws.derniere_classe_polygone.clear();
    const auto chosen = ui.pickFolder(readFirstLine(dirImagesFile).value_or(std::string()));
    if (!chosen)
        return Outcome::Cancelled;
    resetForNewFolder(ws, *chosen);
    try {
        writeFileAtomically(dirImagesFile, joinLinesCrLf({chosen->string()}));
    } catch (const std::exception& e) {
        // Only the dialog's preset is lost; the folder itself still opens.
        ui.error(e.what());
    }
    return loadImageFolder(ws, ui, *chosen);
}

}  // namespace tracewell
