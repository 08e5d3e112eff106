#include "app/own_coco.hpp"

#include "formats/coco/coco_export.hpp"
#include "formats/coco/coco_import.hpp"
#include "formats/common/import_report.hpp"
#include "formats/json/json_reader.hpp"
#include "io/file_io.hpp"
#include "io/image_size_once.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <set>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// Where a folder's COCO file may be, in the order looked at.
std::vector<fs::path> cocoFolders(const fs::path& images)
{
    return {images, images / "annotations", images.parent_path() / "annotations"};
}

// The JSON files of `folder`, in name order.
std::vector<fs::path> jsonFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code kind;
        if (entry.path().extension() == ".json" && entry.is_regular_file(kind))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Those of `images` the COCO file names (by file name, folders left aside); none for a file that
// is not a COCO file.
std::set<std::string> imagesNamed(const fs::path& file, const std::set<std::string>& images)
{
    std::set<std::string> named;
    try {
        const ParsedJson json(readJsonFileText(file));
        const rapidjson::Value& root = json.root();
        if (!root.IsObject())
            return named;
        const rapidjson::Value* listed = findMember(root, "images");
        const rapidjson::Value* annotations = findMember(root, "annotations");
        if (!listed || !listed->IsArray() || !annotations || !annotations->IsArray())
            return named;
        for (const rapidjson::Value& image : listed->GetArray()) {
            const rapidjson::Value* name = image.IsObject() ? findMember(image, "file_name") : nullptr;
            if (!name || !name->IsString())
                continue;
            const std::string base = fs::path(std::string(name->GetString(), name->GetStringLength())).filename().string();
            if (images.contains(base))
                named.insert(base);
        }
    } catch (const std::exception&) {
        named.clear();  // not a JSON file we can read: not the folder's COCO file
    }
    return named;
}

}  // namespace

std::optional<OwnFilesFound> findCocoFile(const Workspace& ws)
{
    const std::set<std::string> images(ws.images.begin(), ws.images.end());
    for (const fs::path& folder : cocoFolders(ws.directory))
        for (const fs::path& file : jsonFiles(folder)) {
            const std::set<std::string> named = imagesNamed(file, images);
            if (named.empty())
                continue;
            OwnFilesFound found{{OwnFormat::Coco, folder, std::vector<ShapesOnDisk>(ws.images.size()), {}, false,
                                 file.filename().string()},
                                named.size(),
                                {}};
            for (std::size_t i = 0; i < ws.images.size(); ++i)
                if (named.contains(ws.images[i]))
                    found.work.images[i].file = found.work.fileName;
            return found;
        }
    return std::nullopt;
}

void loadCocoFile(Workspace& files, OwnFilesFound& found, ImportReport& report)
{
    const ParsedJson json(readJsonFileText(found.work.folder / found.work.fileName));
    readCoco(json.root(), files, report)(files);
    // A duplicate left out would be lost by writing the file again.
    if (report.leftOut(LeftOut::Duplicate) > 0)
        for (ShapesOnDisk& image : found.work.images)
            image.holdsOthers = true;
}

void writeCocoFile(const Workspace& ws, const InPlaceWork& work, Ui& ui)
{
    // The export leaves out a picture whose size it cannot read, with its shapes: the file is
    // not written over then.
    for (const std::string& image : ws.images)
        ImageSizeOnce(ws.directory / image).get();
    // The file lists the pictures it listed and those that have shapes now, not every picture of
    // the folder: a picture it left out is not made a picture without objects.
    Workspace listed = ws;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        const bool shapes = !ws.imagesContent[i].polygones.empty() || !ws.pointsImages[i].points.empty() ||
                            !ws.rectangles[i].rectangles.empty();
        if (work.images[i].file.empty() && !shapes)
            continue;
        listed.images[kept] = ws.images[i];
        listed.imagesContent[kept] = ws.imagesContent[i];
        listed.pointsImages[kept] = ws.pointsImages[i];
        listed.rectangles[kept] = ws.rectangles[i];
        ++kept;
    }
    listed.images.resize(kept);
    listed.imagesContent.resize(kept);
    listed.pointsImages.resize(kept);
    listed.rectangles.resize(kept);
    listed.indexImage = -1;
    writeFileAtomically(work.folder / work.fileName, cocoPolygonsDocument(listed, ui));
}

}  // namespace tracewell
