/*
 * Writes a YOLO training dataset of polygons or rectangles into a folder the user picks:
 * images/train, images/val, labels/train, labels/val and a data.yaml naming the classes.
 * exportYoloDataset and exportYoloBoxesDataset each pass exportDataset their kind's class list,
 * the class of every shape of that kind and a line maker. exportDataset checks the target, builds
 * every label text, splits the images with validationImages, fills two staged folders, commits
 * them and writes data.yaml last. The class order from usedClasses gives both the indices in the
 * label lines and the keys of the names map in data.yaml.
 */
#include "formats/yolo_dataset/yolo_dataset_export.hpp"

#include "formats/common/companion_names.hpp"
#include "formats/common/replace_question.hpp"
#include "formats/common/staged_folder.hpp"
#include "formats/yolo_boxes/yolo_boxes.hpp"
#include "formats/yolo_dataset/dataset_split.hpp"
#include "formats/yolo_polygons/yolo_polygons.hpp"
#include "formats/yolo_text/yolo_text_layout.hpp"
#include "io/file_io.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <set>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

using LinesMaker = std::vector<std::string> (*)(const Workspace&, std::size_t, ImageSizeOnce&,
                                                std::vector<std::string>&);

// These names are the subfolders created in exportDataset, and they match the train and val paths
// written into data.yaml.
const char* sideName(bool validation)
{
    return validation ? "val" : "train";
}

// A hard link costs neither time nor room; another file system, or one without links, gets a copy.
void linkOrCopy(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // A failed link is not an error: its code only leads to a copy, and only a failed copy throws,
    // caught by exportDataset's handler.
    fs::create_hard_link(from, to, ec);
    if (!ec)
        return;
    fs::copy_file(from, to, ec);
    if (ec)
        throw std::runtime_error("cannot copy \"" + from.string() + "\": " + ec.message());
}

// The classes the labels use, in the order of the class list `known`, then any it lacks in the
// order the images use them: a class with no shape of the kind takes no index.
std::vector<std::string> usedClasses(const std::vector<std::string>& known, const std::vector<std::string>& used)
{
    // For example, known {a, b, c} and used {c, d, c, a} give {a, c, d}: b has no shape, and d
    // follows the known ones.
    const std::set<std::string> usedSet(used.begin(), used.end());
    std::vector<std::string> classes;
    // The find keeps a name repeated in known from taking two indices.
    for (const std::string& classe : known)
        if (usedSet.contains(classe) && std::find(classes.begin(), classes.end(), classe) == classes.end())
            classes.push_back(classe);
    for (const std::string& classe : used)
        if (std::find(classes.begin(), classes.end(), classe) == classes.end())
            classes.push_back(classe);
    return classes;
}

Outcome exportDataset(const Workspace& ws, Ui& ui, const std::vector<std::string>& known,
                      const std::vector<std::string>& used, LinesMaker linesOf)
{
    const auto chosen = ui.pickFolder({});
    if (!chosen)
        return Outcome::Cancelled;
    // Existing images or labels folders stop the export before anything is asked or written; only
    // data.yaml may be replaced, and only after confirmation.
    for (const char* folder : {"images", "labels"}) {
        if (entryExists(*chosen / folder)) {
            ui.error(folderExistsMessage(folder, ws.langue));
            return Outcome::Failed;
        }
    }
    if (const auto refusal = sharedCompanionRefusal(ws.images, textFileNameOf, ws.langue)) {
        ui.error(*refusal);
        return Outcome::Failed;
    }
    // used holds one entry per shape, so it is empty only when no image has a shape of this kind.
    if (used.empty()) {
        ui.error(tr(Text::NothingToExport, ws.langue));  // labels without a line train nothing
        return Outcome::Failed;
    }
    const std::vector<fs::path> replaced = existingEntries({*chosen / "data.yaml"});
    if (!confirmWritingInto(ui, *chosen, replaced, ws.langue))
        return Outcome::Cancelled;
    // linesOf receives classes by reference and may append to it, so data.yaml is built from the
    // list as it stands after every label is made.
    std::vector<std::string> classes = usedClasses(known, used);
    const DatasetSplit split = ui.datasetSplit();
    try {
        // Every label file is made before anything is written: an unreadable image writes nothing.
        std::vector<std::string> labels;
        labels.reserve(ws.images.size());
        for (std::size_t i = 0; i < ws.images.size(); ++i) {
            ImageSizeOnce size(ws.directory / ws.images[i]);
            labels.push_back(joinLinesCrLf(linesOf(ws, i, size, classes)));
        }
        // The split depends only on the image names, the fraction and the seed.
        const std::vector<bool> validation = validationImages(ws.images, split.valFraction, split.seed);
        StagedFolder images(*chosen / "images");
        StagedFolder labelFolder(*chosen / "labels");
        for (const char* side : {"train", "val"}) {
            fs::create_directory(images.path() / side);
            fs::create_directory(labelFolder.path() / side);
        }
        for (std::size_t i = 0; i < ws.images.size(); ++i) {
            const std::string side = sideName(validation[i]);
            linkOrCopy(ws.directory / ws.images[i], images.path() / side / ws.images[i]);
            labelFolder.writeFile(side + "/" + textFileNameOf(ws.images[i]), labels[i]);
        }
        // The images are committed before the labels, and data.yaml is written only after both, so
        // it is not written when either commit throws.
        images.commit();
        labelFolder.commit();
        writeFileAtomically(*chosen / "data.yaml",
                            dataYamlText(fs::absolute(*chosen).lexically_normal().generic_string(), classes));
    } catch (const std::exception& e) {
        ui.error(tr(Text::ErrorDuringExport, ws.langue) + "\r" + e.what());
        return Outcome::Failed;
    }
    ui.message(withReplacedCount(tr(Text::FolderSaved, ws.langue), replaced.size(), ws.langue));
    return Outcome::Done;
}

// The class of every shape of one kind, image after image.
template <typename Shapes, typename Member>
std::vector<std::string> classesOfShapes(const std::vector<Shapes>& perImage, Member shapes)
{
    // Duplicates are kept, one entry per shape, image after image.
    std::vector<std::string> classes;
    for (const Shapes& image : perImage)
        for (const auto& shape : image.*shapes)
            classes.push_back(shape.classe);
    return classes;
}

}  // namespace

std::string dataYamlText(const std::string& path, const std::vector<std::string>& names)
{
    YAML::Emitter out;
    out << YAML::BeginMap;
    out << YAML::Key << "path" << YAML::Value << path;
    out << YAML::Key << "train" << YAML::Value << "images/train";
    out << YAML::Key << "val" << YAML::Value << "images/val";
    out << YAML::Key << "names" << YAML::Value << YAML::BeginMap;
    // The keys are the indices 0, 1, ... in class order, the same indices the label lines use;
    // names {a, c, d} give 0: a, 1: c, 2: d.
    for (std::size_t k = 0; k < names.size(); ++k)
        out << YAML::Key << k << YAML::Value << names[k];
    out << YAML::EndMap << YAML::EndMap;
    return std::string(out.c_str()) + "\n";
}

Outcome exportYoloDataset(const Workspace& ws, Ui& ui)
{
    return exportDataset(ws, ui, ws.classesPolygones, classesOfShapes(ws.imagesContent, &timagesPolygons::polygones),
                         yoloPolygonLines);
}

Outcome exportYoloBoxesDataset(const Workspace& ws, Ui& ui)
{
    return exportDataset(ws, ui, ws.classesrectangles, classesOfShapes(ws.rectangles, &timagesRectangles::rectangles),
                         yoloBoxLines);
}

}  // namespace tracewell
