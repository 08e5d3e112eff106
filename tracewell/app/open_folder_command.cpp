#include "app/open_folder_command.hpp"

#include "io/file_io.hpp"
#include "io/image_folder.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <optional>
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

// The names of the folder's images, the first of them checked; nothing after a message.
std::optional<std::vector<std::string>> listWithFirstChecked(const Workspace& ws, Ui& ui)
{
    std::vector<std::string> names;
    try {
        names = scanImageFolder(ws.directory);
    } catch (const fs::filesystem_error& e) {
        ui.error(ws.directory.string() + "\r" + e.code().message());
        return std::nullopt;
    }
    if (!names.empty()) {
        try {
            prepareListedImage(ws.directory / names.front());
        } catch (const std::exception& e) {
            ui.error(names.front() + "\r" + e.what());
            return std::nullopt;
        }
    }
    return names;
}

// One empty entry per image; the first becomes current.
void takeImages(Workspace& ws, std::vector<std::string> names)
{
    ws.images = std::move(names);
    const std::size_t n = ws.images.size();
    ws.imagesContent.assign(n, {});
    ws.pointsImages.assign(n, {});
    ws.rectangles.assign(n, {});
    if (n > 0)
        selectImage(ws, 0);
}

std::optional<fs::path> chooseFolder(Workspace& ws, Ui& ui)
{
    ws.derniere_classe_polygone.clear();
    const auto chosen = ui.pickFolder(readFirstLine(dirImagesFile).value_or(std::string()));
    if (!chosen)
        return std::nullopt;
    resetForNewFolder(ws, *chosen);
    try {
        writeFileAtomically(dirImagesFile, joinLinesCrLf({chosen->string()}));
    } catch (const std::exception& e) {
        // Only the dialog's preset is lost; the folder itself still opens.
        ui.error(e.what());
    }
    return chosen;
}

}  // namespace

Outcome loadImageFolderCheckingBehind(Workspace& ws, Ui& ui, const fs::path& folder, std::unique_ptr<FolderCheck>& rest)
{
    rest.reset();
    resetForNewFolder(ws, folder);
    auto names = listWithFirstChecked(ws, ui);
    if (!names)
        return Outcome::Failed;
    if (names->size() > 1)
        rest = std::make_unique<FolderCheck>(ws.directory, *names, 1);
    takeImages(ws, std::move(*names));
    if (!ws.images.empty())
        ui.repaint();
    return Outcome::Done;
}

Outcome loadImageFolder(Workspace& ws, Ui& ui, const fs::path& folder)
{
    resetForNewFolder(ws, folder);
    auto names = listWithFirstChecked(ws, ui);
    if (!names)
        return Outcome::Failed;
    for (std::size_t i = 1; i < names->size(); ++i) {
        if (const auto failure = checkListedImage(ws.directory, *names, i)) {
            stopOpeningOn(ws, ui, *failure);
            return Outcome::Failed;
        }
    }
    takeImages(ws, std::move(*names));
    if (!ws.images.empty())
        ui.repaint();
    return Outcome::Done;
}

Outcome openImageFolderCheckingBehind(Workspace& ws, Ui& ui, std::unique_ptr<FolderCheck>& rest)
{
    const auto chosen = chooseFolder(ws, ui);
    if (!chosen)
        return Outcome::Cancelled;
    return loadImageFolderCheckingBehind(ws, ui, *chosen, rest);
}

Outcome openImageFolder(Workspace& ws, Ui& ui)
{
    const auto chosen = chooseFolder(ws, ui);
    if (!chosen)
        return Outcome::Cancelled;
    return loadImageFolder(ws, ui, *chosen);
}

void stopOpeningOn(Workspace& ws, Ui& ui, const FolderCheck::Failure& failure)
{
    ui.error(failure.message);
    resetForNewFolder(ws, ws.directory);
    ws.abandon();
    ws.unselect();
}

}  // namespace tracewell
