#include "app/own_annotations.hpp"

#include "formats/common/import_report.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/labelme/labelme_import.hpp"
#include "formats/labelme/labelme_layout.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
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

std::string withCounts(std::string text, std::size_t found, std::size_t all)
{
    const auto put = [&text](std::string_view field, std::size_t value) {
        text.replace(text.find(field), field.size(), std::to_string(value));
    };
    put("{found}", found);
    put("{all}", all);
    return text;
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

std::optional<InPlaceWork> openOwnAnnotations(Workspace& ws, Ui& ui)
{
    InPlaceWork work{ws.directory, std::vector<ShapesOnDisk>(ws.images.size())};
    std::vector<std::optional<std::size_t>> listed(ws.images.size());
    std::size_t found = 0;
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        const fs::path file = ws.directory / labelMeFileName(ws.images[i]);
        listed[i] = labelMeShapeCount(file);
        // Another tool's JSON under the picture's name is left as it is.
        std::error_code ec;
        work.images[i].holdsOthers = !listed[i] && fs::exists(file, ec);
        found += listed[i] ? 1 : 0;
    }
    if (found == 0)
        return std::nullopt;

    ImportReport report;
    try {
        readLabelMe(ws.directory, ws, report)(ws);
    } catch (const std::exception& e) {
        ui.error(tr(Text::JsonNotInFormat, ws.langue) + "\r" + e.what());
        return std::nullopt;
    }
    updateClasses(ws);
    ws.unselect();
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        work.recordSaved(ws, i);
        // A shape left out (a duplicate) would be lost by writing the file again.
        if (listed[i] && *listed[i] != shapeCount(ws, i))
            work.images[i].holdsOthers = true;
    }
    ui.repaint();
    std::string said = withCounts(tr(Text::OwnLabelMeFound, ws.langue), found, ws.images.size());
    for (const std::string& line : report.text(ws.langue).leftOut)
        said += "\r" + line;
    ui.message(said);
    return work;
}

}  // namespace tracewell
