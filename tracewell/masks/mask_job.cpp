#include "masks/mask_job.hpp"

#include "foundations/rounding.hpp"
#include "io/file_io.hpp"
#include "io/folder_utils.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "masks/mask_job_layout.hpp"
#include "model/workspace.hpp"

#include <array>
#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;
namespace job = mask_job;

std::string colorToRVB(const Rgb& Color)
{
    return std::to_string(Color.r) + job::colourSeparator + std::to_string(Color.g) + job::colourSeparator +
           std::to_string(Color.b);
}

namespace {

// stencilor fills whole pixels: a vertex goes to the pixel it lies in.
std::string polygonLine(const tpolygon& polygon)
{
    std::string line;
    for (const TPoint& vertex : polygon.points)
        line += std::to_string(roundHalfEven(vertex.X)) + job::coordinateSeparator +
                std::to_string(roundHalfEven(vertex.Y)) + job::coordinateSeparator;
    return line;
}

void writeTextFiles(const Workspace& ws, const MaskSettings& settings)
{
    writeFileAtomically(ws.direxe / job::paramsFile,
                        joinLinesCrLf({colorToRVB(settings.maskColor), colorToRVB(settings.backgroundColor),
                                       std::to_string(settings.maskTransparency),
                                       std::to_string(settings.backgroundTransparency)}));
    writeFileAtomically(ws.direxe / job::imagesFile, joinLinesCrLf(ws.images));
}

void writePolygonFiles(const Workspace& ws)
{
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        std::vector<std::string> lines;
        for (const tpolygon& polygon : ws.imagesContent[i].polygones)
            lines.push_back(polygonLine(polygon));
        writeFileAtomically(ws.direxe / job::polygonsFolder / job::polygonFileName(ws.images[i]), joinLinesCrLf(lines));
    }
}

// The previous job's folders go, the open folder's files come in, empty folders are made.
bool prepareFolders(const Workspace& ws, Ui& ui)
{
    const std::array<fs::path, 3> folders{ws.direxe / job::imagesFolder, ws.direxe / job::polygonsFolder,
                                          ws.direxe / job::masksFolder};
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

// stencilor reads "images.txt" a line per image: a name holding a line break would read as two
// names. Such names are refused rather than encoded: a line break in a file name is nearly always
// an accident, and an encoding would be one more rule both programs and every old job must share.
bool namesFitOneLine(const Workspace& ws, Ui& ui)
{
    for (const std::string& name : ws.images) {
        if (name.find_first_of("\r\n") == std::string::npos)
            continue;
        std::string shown;
        for (const char c : name)
            shown += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
        ui.error(tr(Text::MaskImageNameLineBreak, ws.langue) + " \"" + shown + "\"");
        return false;
    }
    return true;
}

}  // namespace

bool writeMaskJob(const Workspace& ws, Ui& ui, const MaskSettings& settings)
{
    if (!namesFitOneLine(ws, ui))
        return false;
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
