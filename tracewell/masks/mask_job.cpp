#include "masks/mask_job.hpp"

#include "io/file_io.hpp"
#include "io/folder_utils.hpp"
#include "app/texts.hpp"
#include "app/ui.hpp"
#include "model/workspace.hpp"

#include <array>
#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;

std::string colorToRVB(const Rgb& Color)
{
    return std::to_string(Color.r) + "," + std::to_string(Color.g) + "," + std::to_string(Color.b);
}

namespace {

std::string polygonLine(const tpolygon& polygon)
{
    std::string line;
    for (const TPoint& vertex : polygon.points)
        line += std::to_string(vertex.X) + "|" + std::to_string(vertex.Y) + "|";
    return line;
}

void writeTextFiles(const Workspace& ws, const MaskSettings& settings)
{
    writeFileAtomically(ws.direxe / "params.txt",
                        joinLinesCrLf({colorToRVB(settings.maskColor), colorToRVB(settings.backgroundColor),
                                       std::to_string(settings.maskTransparency),
                                       std::to_string(settings.backgroundTransparency)}));
    writeFileAtomically(ws.direxe / "images.txt", joinLinesCrLf(ws.images));
}

void writePolygonFiles(const Workspace& ws)
{
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        std::vector<std::string> lines;
        for (const tpolygon& polygon : ws.imagesContent[i].polygones)
            lines.push_back(polygonLine(polygon));
        writeFileAtomically(ws.direxe / "polygons" / (ws.images[i] + ".txt"), joinLinesCrLf(lines));
    }
}

// The previous job's folders go, the open folder's files come in, empty folders are made.
bool prepareFolders(const Workspace& ws, Ui& ui)
{
    const std::array<fs::path, 3> folders{ws.direxe / "images", ws.direxe / "polygons", ws.direxe / "masks"};
    for (const fs::path& folder : folders)
        if (!DelDir(folder)) {
            ui.error(folderTaskMessage(Text::CannotDeleteFolder, folder.string(), ws.langue));
            return false;
        }
    if (!linkOrCopyFolder(ws.directory, folders[0])) {
        ui.error(folderTaskMessage(Text::CannotCopyFolder, ws.directory.string(), ws.langue));
        return false;
    }
    for (const fs::path& folder : {folders[1], folders[2]})
        if (!createFolder(folder)) {
            ui.error(folderTaskMessage(Text::CannotCreateFolder, folder.string(), ws.langue));
            return false;
        }
    return true;
}

}  // namespace

bool writeMaskJob(const Workspace& ws, Ui& ui, const MaskSettings& settings)
{
    try {
        writeTextFiles(ws, settings);
        if (!prepareFolders(ws, ui))
            return false;
        writePolygonFiles(ws);
        return true;
    } catch (const std::exception& e) {
        ui.error(e.what());
        return false;
    }
}

}  // namespace tracewell
