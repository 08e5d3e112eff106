/*
 * Copies the workspace's image files that pass a test into a new "images" folder inside one the
 * user picks. The three exports differ only in that test: images with polygons, without polygons,
 * or without points. The copies go into a StagedFolder that is committed only once every chosen
 * image has been copied.
 */
#include "formats/subsets/image_subsets.hpp"

#include "formats/common/staged_folder.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <functional>
#include <stdexcept>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

const std::string subsetFolderName = "images";

// All the chosen images or none: a copy that fails leaves no partial folder that would look complete.
Outcome exportImageSubset(const Workspace& ws, Ui& ui, const std::function<bool(std::size_t image)>& wanted)
{
    const auto chosen = ui.pickFolder({});
    if (!chosen)
        return Outcome::Cancelled;
    const fs::path target = *chosen / subsetFolderName;
    // An existing "images" entry is refused rather than merged into.
    if (entryExists(target)) {
        ui.error(folderExistsMessage(subsetFolderName, ws.langue));
        return Outcome::Failed;
    }
    try {
        std::error_code ec;
        StagedFolder folder(target);
        for (std::size_t i = 0; i < ws.images.size(); ++i) {
            if (!wanted(i))
                continue;
            fs::copy_file(ws.directory / ws.images[i], folder.path() / ws.images[i], ec);
            // copy_file with an error_code does not throw, so the failure is turned into an
            // exception to reach the catch, skipping commit.
            if (ec)
                throw std::runtime_error(ws.images[i] + ": " + ec.message());
        }
        // Reached only when no copy failed. With no image chosen, nothing is copied and the export
        // still reports success.
        folder.commit();
    } catch (const std::exception& e) {
        ui.error(tr(Text::ErrorDuringExport, ws.langue) + "\r" + e.what());
        return Outcome::Failed;
    }
    ui.message(tr(Text::Exported, ws.langue));
    return Outcome::Done;
}

}  // namespace

Outcome exportImagesWithPolygons(const Workspace& ws, Ui& ui)
{
    return exportImageSubset(ws, ui, [&ws](std::size_t i) { return !ws.imagesContent[i].polygones.empty(); });
}

Outcome exportImagesWithoutPolygons(const Workspace& ws, Ui& ui)
{
    return exportImageSubset(ws, ui, [&ws](std::size_t i) { return ws.imagesContent[i].polygones.empty(); });
}

Outcome exportImagesWithoutPoints(const Workspace& ws, Ui& ui)
{
    return exportImageSubset(ws, ui, [&ws](std::size_t i) { return ws.pointsImages[i].points.empty(); });
}

}  // namespace tracewell
