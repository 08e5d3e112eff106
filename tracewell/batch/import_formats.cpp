/*
 * Lists the import formats in one static table, looks a format up by name and builds the --help
 * lines for the import and export tables. Each entry pairs a name with whether its path is a file
 * or a folder and with the command whose dialog that path answers.
 */
#include "batch/import_formats.hpp"

#include "batch/batch_arguments.hpp"
#include "formats/coco_import.hpp"
#include "formats/coco_keypoints_import.hpp"
#include "formats/labelme_import.hpp"
#include "formats/via_import.hpp"
#include "formats/yolo_boxes.hpp"
#include "formats/yolo_polygons.hpp"

#include <algorithm>

namespace tracewell {

std::string formatHelpLine(const std::string& name, PathKind kind, const std::string& description)
{
    // For example "  via FILE" is 10 characters.
    std::string line = "  " + name + (kind == PathKind::File ? " FILE" : " DIR");
    // Pads to 32 characters so descriptions line up in one column; a longer head still keeps at
    // least one space before its description.
    line.resize(std::max<std::size_t>(line.size() + 1, 32), ' ');
    return line + description + "\n";
}

const std::vector<ImportFormat>& importFormats()
{
    // Built once; the order here is the order --help lists.
    static const std::vector<ImportFormat> all{
        {"via", PathKind::File, "VIA region data JSON (adds what is not there yet)", importVia},
        {"coco", PathKind::File, "COCO polygons JSON (adds what is not there yet)", importCocoPolygons},
        {"coco-keypoints", PathKind::File, "COCO keypoints JSON (replaces every polygon and point)", importCocoKeypoints},
        {"yolo-polygons", PathKind::Folder, "YOLO polygon text folder (replaces every polygon)", importYoloPolygons},
        {"yolo-boxes", PathKind::Folder, "YOLO box text folder (replaces every rectangle)", importYoloBoxes},
        {"labelme", PathKind::Folder, "LabelMe JSON files named after the images (adds polygons)", importLabelMe},
    };
    return all;
}

const ImportFormat& findImportFormat(const std::string& name)
{
    const auto& all = importFormats();
    // Exact, case-sensitive match; an unknown name throws UsageError, which reaches the user as a
    // usage error.
    const auto found = std::find_if(all.begin(), all.end(), [&](const ImportFormat& f) { return f.name == name; });
    if (found == all.end())
        throw UsageError("unknown import format \"" + name + "\"");
    return *found;
}

std::string importFormatsHelp()
{
    std::string text;
    for (const ImportFormat& format : importFormats())
        text += formatHelpLine(format.name, format.pathKind, format.description);
    return text;
}

}  // namespace tracewell
