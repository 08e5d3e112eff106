/*
 * Finds which kinds of annotation files the open folder holds (LabelMe, YOLO, COCO) and asks which
 * to load when there is more than one. The chosen kind is read into a copy of the workspace with
 * its shapes cleared. The copy's shapes and class lists replace the workspace's only when the
 * workspace held no shapes of its own. What was read is recorded per image in the returned work
 * for later saves in place.
 */
#include "app/own_annotations.hpp"

#include "app/own_coco.hpp"
#include "app/own_labelme.hpp"
#include "app/own_yolo.hpp"
#include "formats/common/import_report.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <string>
#include <vector>

namespace tracewell {

namespace {

// Each placeholder must appear in `text`, or find returns npos and replace throws
// std::out_of_range; "{found} of {all}" with 3 and 16 gives "3 of 16".
std::string withCounts(std::string text, std::size_t found, std::size_t all)
{
    const auto put = [&text](std::string_view field, std::size_t value) {
        text.replace(text.find(field), field.size(), std::to_string(value));
    };
    put("{found}", found);
    put("{all}", all);
    return text;
}

// "LabelMe files for {found} of {all} images" and the like.
Text foundText(OwnFormat format)
{
    // Both YOLO formats, boxes and polygons, fall to the default.
    switch (format) {
    case OwnFormat::LabelMe: return Text::OwnLabelMeFound;
    case OwnFormat::Coco: return Text::OwnCocoFound;
    default: return Text::OwnYoloFound;
    }
}

// The shape vectors are indexed like `images`; the first shape found ends the scan, and a folder
// without images gives false.
bool holdsShapes(const Workspace& ws)
{
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        if (!ws.imagesContent[i].polygones.empty() || !ws.pointsImages[i].points.empty() ||
            !ws.rectangles[i].rectangles.empty())
            return true;
    }
    return false;
}

// The files of the kind chosen, put in `files`; the closing text and the lines skipped.
void load(Workspace& files, OwnFilesFound& found, std::string& said, std::vector<std::string>& lineErrors)
{
    ImportReport report;
    // Only LabelMe is followed by updateClasses here; the YOLO loader sets its class lists itself.
    switch (found.work.format) {
    case OwnFormat::LabelMe:
        loadLabelMeFiles(files, found, report);
        updateClasses(files);
        break;
    case OwnFormat::Coco: loadCocoFile(files, found, report); break;
    default: loadYoloLabels(files, found, report, lineErrors); break;
    }
    // The count is the images with a file out of every image of the folder; each left-out line of
    // the report follows on its own CR-separated line.
    said = withCounts(tr(foundText(found.work.format), files.langue), found.imagesWithFile, files.images.size());
    for (const std::string& line : report.text(files.langue).leftOut)
        said += "\r" + line;
}

}  // namespace

std::optional<InPlaceWork> openOwnAnnotations(Workspace& ws, Ui& ui)
{
    // The kinds are tried and offered in this order, and `chosen` indexes this vector.
    std::vector<OwnFilesFound> kinds;
    if (auto labelMe = findLabelMeFiles(ws))
        kinds.push_back(std::move(*labelMe));
    if (auto yolo = findYoloLabels(ws))
        kinds.push_back(std::move(*yolo));
    if (auto coco = findCocoFile(ws))
        kinds.push_back(std::move(*coco));
    if (kinds.empty())
        return std::nullopt;
    std::size_t chosen = 0;
    // A single kind is loaded without asking.
    if (kinds.size() > 1) {
        std::vector<std::string> names;
        for (const OwnFilesFound& kind : kinds)
            names.push_back(withCounts(tr(foundText(kind.work.format), ws.langue), kind.imagesWithFile, ws.images.size()));
        const auto answer = ui.chooseOne(tr(Text::OwnFormatQuestion, ws.langue), names);
        if (!answer)
            return std::nullopt;
        chosen = *answer;
    }
    OwnFilesFound& found = kinds[chosen];

    // The files are read aside: a file that cannot be read leaves the workspace as it was.
    Workspace files = ws;
    // The loaders start from an image list with no shapes, so only what the files hold ends up in
    // the copy.
    for (std::size_t i = 0; i < files.images.size(); ++i) {
        files.imagesContent[i].polygones.clear();
        files.pointsImages[i].points.clear();
        files.rectangles[i].rectangles.clear();
    }
    std::string said;
    std::vector<std::string> lineErrors;
    // Only the copy has been touched, so returning after the error leaves `ws` exactly as it was.
    try {
        load(files, found, said, lineErrors);
    } catch (const std::exception& e) {
        const bool labelMe = found.work.format == OwnFormat::LabelMe;
        ui.error(labelMe ? tr(Text::JsonNotInFormat, ws.langue) + "\r" + e.what()
                         : tr(Text::ErrorDuringImport, ws.langue) + e.what());
        return std::nullopt;
    }
    // Every image is recorded from the loaded copy, whether it had a file or not.
    for (std::size_t i = 0; i < files.images.size(); ++i)
        found.work.recordSaved(files, i);
    // Shapes already in the workspace are kept; the loaded ones then serve only the work's record
    // of what is on disk.
    if (!holdsShapes(ws)) {
        ws.imagesContent = std::move(files.imagesContent);
        ws.pointsImages = std::move(files.pointsImages);
        ws.rectangles = std::move(files.rectangles);
        ws.classLists() = files.classLists();
    }
    // The file records are taken over whether or not the shapes were.
    ws.labelMeFiles = std::move(files.labelMeFiles);
    ws.cocoFile = std::move(files.cocoFile);
    ws.unselect();
    ui.repaint();
    // Skipped lines are shown before the closing message.
    if (!lineErrors.empty())
        ui.showWarnings(lineErrors);
    ui.message(said);
    return std::move(found.work);
}

}  // namespace tracewell
