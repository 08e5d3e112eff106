/*
 * Lists the export formats in one static table and answers lookups and help text from it. The
 * table's order is the order of the --help lines.
 */
#include "batch/export_formats.hpp"

#include "batch/batch_arguments.hpp"
#include "formats/coco_export.hpp"
#include "formats/via_export.hpp"
#include "formats/yolo_boxes.hpp"
#include "formats/yolo_polygons.hpp"

#include <algorithm>

namespace tracewell {

const std::vector<ExportFormat>& exportFormats()
{
    // Built once, on the first call, and shared by every later lookup.
    static const std::vector<ExportFormat> all{
        {"via", PathKind::File, "VIA region data JSON: points, rectangles and polygons", exportVia},
        {"coco", PathKind::File, "COCO polygons JSON: polygons with their classes", exportCocoPolygons},
        {"coco-keypoints", PathKind::File, "COCO keypoints JSON: each polygon with one point per point class",
         exportCocoKeypoints},
        {"yolo-polygons", PathKind::Folder, "polygons as YOLO text, in a new folder DIR/yolo_polygons", exportYoloPolygons},
        {"yolo-boxes", PathKind::Folder, "rectangles as YOLO boxes, in a new folder DIR/masks_rectangles", exportYoloBoxes},
    };
    return all;
}

const ExportFormat& findExportFormat(const std::string& name)
{
    const auto& all = exportFormats();
    // Linear, exact and case-sensitive match on the name written after --to; the first entry with
    // that name wins.
    const auto found = std::find_if(all.begin(), all.end(), [&](const ExportFormat& f) { return f.name == name; });
    if (found == all.end())
        throw UsageError("unknown export format \"" + name + "\"");
    return *found;
}

// One aligned line per format, in table order, through formatHelpLine.
std::string exportFormatsHelp()
{
    std::string text;
    for (const ExportFormat& format : exportFormats())
        text += formatHelpLine(format.name, format.pathKind, format.description);
    return text;
}

}  // namespace tracewell
