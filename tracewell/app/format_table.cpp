/*
 * Holds the table of annotation formats and builds the File menu from it. formats() builds the
 * table once, on its first call, and findFormat returns pointers into that table.
 * fileMenuCommands() takes each format's import or export through findFormat and a pointer to the
 * importer or exporter field, and adds entries that belong to no format. A menu entry that names a
 * format or a direction the table lacks throws std::logic_error when the menu is first built, so
 * the two lists must agree.
 */
#include "app/format_table.hpp"

#include "app/open_folder_command.hpp"
#include "formats/augmented/augmented_coco_export.hpp"
#include "formats/coco/coco_export.hpp"
#include "formats/coco/coco_import.hpp"
#include "formats/coco_keypoints/coco_keypoints_import.hpp"
#include "formats/subsets/image_subsets.hpp"
#include "formats/labelme/labelme_export.hpp"
#include "formats/labelme/labelme_import.hpp"
#include "formats/via/via_export.hpp"
#include "formats/yolo_dataset/yolo_dataset_export.hpp"
#include "formats/via/via_import.hpp"
#include "formats/yolo_boxes/yolo_boxes.hpp"
#include "formats/yolo_polygons/yolo_polygons.hpp"
#include "prelabel/training_exports.hpp"

#include <algorithm>
#include <stdexcept>

namespace tracewell {

const std::vector<Format>& formats()
{
    // Built on first use and kept for the program's life, so references and pointers into it stay
    // valid. Only the VIA import sets asksDefaultClasses; the two dataset formats have no
    // importer; every exporter but VIA's is wrapped in leavingOutProposals.
    static const std::vector<Format> all{
        {"via", PathKind::File, "VIA region data JSON",
         FormatCommand{"ImporterunJSONauformatVIA1", Text::MenuImportVia, "adds what is not there yet", importVia, true},
         FormatCommand{"ExporterauformatVIA1", Text::MenuExportVia, "points, rectangles and polygons", exportVia}},
        {"coco", PathKind::File, "COCO polygons JSON",
         FormatCommand{"ImporterauformatCOCO1", Text::MenuImportCocoPolygons, "adds what is not there yet",
                       importCocoPolygons},
         FormatCommand{"ExporterauformatCOVCO1", Text::MenuExportCocoPolygons, "polygons with their classes",
                       leavingOutProposals(exportCocoPolygons)}},
        {"coco-keypoints", PathKind::File, "COCO keypoints JSON",
         FormatCommand{"ImporterauformatCOCOkeypoints1", Text::MenuImportCocoKeypoints,
                       "replaces every polygon and point", importCocoKeypoints},
         FormatCommand{"ExporterauformatCOCOkeypoints1", Text::MenuExportCocoKeypoints,
                       "each polygon with one point per point class", leavingOutProposals(exportCocoKeypoints)}},
        {"yolo-polygons", PathKind::Folder, "YOLO polygon text folder",
         FormatCommand{"Importer1", Text::MenuImportYoloPolygons, "replaces every polygon", importYoloPolygons},
         FormatCommand{"ExporterauformatYOLOTXTPOlygones1", Text::MenuExportYoloPolygons,
                       "polygons, in a new folder DIR/yolo_polygons", leavingOutProposals(exportYoloPolygons)}},
        {"yolo-boxes", PathKind::Folder, "YOLO box text folder",
         FormatCommand{"ImporterauformatRectanglesCOCOTXT1", Text::MenuImportRectangles, "replaces every rectangle",
                       importYoloBoxes},
         FormatCommand{"ExporterauformatCOCOTXT1", Text::MenuExportRectangles,
                       "rectangles, in a new folder DIR/masks_rectangles", leavingOutProposals(exportYoloBoxes)}},
        {"labelme", PathKind::Folder, "LabelMe JSON files named after the images",
         FormatCommand{"ImporterauformatLabelMe1", Text::MenuImportLabelMe, "adds what is not there yet",
                       importLabelMe},
         FormatCommand{"ExporterauformatLabelMe1", Text::MenuExportLabelMe,
                       "one file per image in DIR: polygons, rectangles and points", leavingOutProposals(exportLabelMe)}},
        {"yolo-dataset", PathKind::Folder, "YOLO dataset folder for trainers", std::nullopt,
         FormatCommand{"ExporterunjeudedonneesYOLOpolygones1", Text::MenuExportYoloDataset,
                       "polygons as segmentation lines; DIR/images/train|val, DIR/labels/train|val, DIR/data.yaml",
                       leavingOutProposals(exportYoloDataset)}},
        {"yolo-boxes-dataset", PathKind::Folder, "YOLO dataset folder for trainers", std::nullopt,
         FormatCommand{"ExporterunjeudedonneesYOLOrectangles1", Text::MenuExportYoloBoxesDataset,
                       "rectangles as box lines; the same layout", leavingOutProposals(exportYoloBoxesDataset)}},
    };
    return all;
}

// Exact, case-sensitive match on the name; the first match wins, and the pointer refers into the
// static table.
const Format* findFormat(const std::string& name)
{
    const auto& all = formats();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Format& f) { return f.name == name; });
    return found == all.end() ? nullptr : &*found;
}

namespace {

using Direction = std::optional<FormatCommand> Format::*;

// One function serves both directions: `direction` selects the importer or exporter field. An
// unknown name or an empty direction is a programming error, so it throws instead of returning an
// empty command.
MenuCommand menuItemOf(const std::string& name, Direction direction, ChangeScope scope)
{
    const Format* format = findFormat(name);
    if (format == nullptr || !(format->*direction))
        throw std::logic_error("the File menu names a command format \"" + name + "\" does not have");
    const FormatCommand& command = *(format->*direction);
    return {command.menuItem, command.caption, scope, command.run};
}

MenuCommand importOf(const std::string& name)
{
    // Imports may change shapes on any image, hence AllImages.
    return menuItemOf(name, &Format::importer, ChangeScope::AllImages);
}

MenuCommand exportOf(const std::string& name)
{
    // Exports get CurrentImage, the narrower scope.
    return menuItemOf(name, &Format::exporter, ChangeScope::CurrentImage);
}

// Takes the command by value and returns the modified copy, so it can wrap importOf and exportOf
// in the menu list; the role falls back to Plain.
MenuCommand withKey(MenuCommand command, const char* shortcut, MenuRole role = MenuRole::Plain)
{
    command.shortcut = shortcut;
    command.role = role;
    return command;
}

}  // namespace

const std::vector<MenuCommand>& fileMenuCommands()
{
    static const std::vector<MenuCommand> menu{
        {"Ouvrirundossierdimages1", Text::MenuOpenImageFolder, ChangeScope::AllImages, openImageFolder, "Ctrl+O",
         MenuRole::OpensFolder},
        withKey(importOf("via"), "Ctrl+I"),
        withKey(exportOf("via"), "Ctrl+S", MenuRole::MarksExported),
        exportOf("coco"),
        importOf("coco"),
        exportOf("coco-keypoints"),
        importOf("coco-keypoints"),
        importOf("labelme"),
        exportOf("yolo-boxes"),
        importOf("yolo-boxes"),
        {"ExporterauformatCOCOpolygonesavecaugmentationrotationetflip1", Text::MenuExportAugmentedPolygons,
         ChangeScope::CurrentImage, leavingOutProposals([](Workspace& ws, Ui& ui) { return exportCocoPolygonsAugmented(ws, ui); })},
        {"ExporterauformatCOCOkeypointsavecaugmentationrortationettfli1", Text::MenuExportAugmentedKeypoints,
         ChangeScope::CurrentImage, leavingOutProposals([](Workspace& ws, Ui& ui) { return exportCocoKeypointsAugmented(ws, ui); })},
        {"Exportertouteslesimagesnayantaucunpolygone1", Text::MenuExportImagesWithoutPolygon,
         ChangeScope::CurrentImage, exportImagesWithoutPolygons},
        {"Exporterlesimagesavecaucunpoint1", Text::MenuExportImagesWithoutPoint, ChangeScope::CurrentImage,
         exportImagesWithoutPoints},
        exportOf("yolo-polygons"),
        importOf("yolo-polygons"),
        exportOf("labelme"),
        exportOf("yolo-dataset"),
        exportOf("yolo-boxes-dataset"),
    };
    return menu;
}

}  // namespace tracewell
