#include "app/own_labelme.hpp"

#include "formats/common/import_report.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/labelme/labelme_export.hpp"
#include "formats/labelme/labelme_import.hpp"
#include "formats/labelme/labelme_layout.hpp"
#include "io/file_io.hpp"
#include "io/image_size_once.hpp"
#include "model/workspace.hpp"

#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// The number of shapes a LabelMe file lists; none when the file is not one of labelme's (no
// "shapes" array): such a file is never written over.
std::optional<std::size_t> labelMeShapeCount(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    try {
        const ParsedJson json(readJsonFileText(file));
        const rapidjson::Value* shapes = json.root().IsObject() ? findMember(json.root(), "shapes") : nullptr;
        if (shapes && shapes->IsArray())
            return shapes->Size();
    } catch (const std::exception&) {
        // read again by the import, which names it
    }
    return std::nullopt;
}

// The shapes of an image the workspace holds: its own and those carried as read.
std::size_t shapeCount(const Workspace& ws, std::size_t image)
{
    const auto file = ws.labelMeFiles.find(ws.images[image]);
    const std::size_t carried = file == ws.labelMeFiles.end() ? 0 : file->second->otherShapes.size();
    return ws.imagesContent[image].polygones.size() + ws.pointsImages[image].points.size() +
           ws.rectangles[image].rectangles.size() + carried;
}

}  // namespace

std::optional<OwnFilesFound> findLabelMeFiles(const Workspace& ws)
{
    OwnFilesFound found{{OwnFormat::LabelMe, ws.directory, std::vector<ShapesOnDisk>(ws.images.size()), {}, false, {}},
                        0,
                        std::vector<std::optional<std::size_t>>(ws.images.size())};
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        const fs::path file = ws.directory / labelMeFileName(ws.images[i]);
        found.listed[i] = labelMeShapeCount(file);
        // Another tool's JSON under the picture's name is left as it is.
        std::error_code ec;
        found.work.images[i].holdsOthers = !found.listed[i] && fs::exists(file, ec);
        found.imagesWithFile += found.listed[i] ? 1 : 0;
    }
    if (found.imagesWithFile == 0)
        return std::nullopt;
    return found;
}

void loadLabelMeFiles(Workspace& files, OwnFilesFound& found, ImportReport& report)
{
    readLabelMe(files.directory, files, report)(files);
    for (std::size_t i = 0; i < files.images.size(); ++i) {
        // A shape left out (a duplicate) would be lost by writing the file again.
        if (found.listed[i] && *found.listed[i] != shapeCount(files, i))
            found.work.images[i].holdsOthers = true;
    }
}

void writeLabelMeFile(const Workspace& ws, const InPlaceWork& work, std::size_t image)
{
    const ImageSize size = ImageSizeOnce(ws.directory / ws.images[image]).get();
    writeFileAtomically(work.folder / labelMeFileName(ws.images[image]),
                        labelMeDocument(ws, image, ws.images[image], size));
}

}  // namespace tracewell
