/*
 * Builds the change a COCO keypoints file makes: one polygon of class "points" per annotation,
 * plus its visible keypoints as points tied to that polygon by number. readKeypoints fills a
 * KeypointsImport with fresh per-image lists sized to the open images, reads the keypoint names
 * from the first category, and walks "annotations" with readCocoAnnotation; an annotation that
 * brings nothing in is carried as read. The returned change only moves the lists into the
 * workspace, replacing what was there. A shared CarriedDocument records each annotation and the
 * root, and it is dropped when nothing was added.
 */
#include "formats/coco_keypoints/coco_keypoints_import.hpp"

#include "formats/coco/coco_carrying.hpp"
#include "formats/coco/coco_reading.hpp"
#include "geometry/polygon_geometry.hpp"
#include "formats/json/json_commands.hpp"
#include "formats/common/import_report.hpp"
#include "formats/json/json_reader.hpp"
#include "model/default_class.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <memory>

namespace tracewell {

namespace {

using rapidjson::Value;

struct KeypointsImport {
    std::vector<timagesPolygons> imagesContent;
    std::vector<timagesPoints> pointsImages;
    std::vector<std::string> classesPoints;
    // readKeypoints resets this when the file adds nothing, so apply then leaves the workspace's
    // cocoFile in place.
    std::shared_ptr<CarriedDocument> carried = std::make_shared<CarriedDocument>();

    void apply(Workspace& ws)
    {
        // The lists are moved out, so the workspace takes them whole, and the polygon classes
        // become the single class "points".
        ws.imagesContent = std::move(imagesContent);
        ws.pointsImages = std::move(pointsImages);
        ws.classesPolygones = {"points"};
        ws.classesPoints = std::move(classesPoints);
        if (carried)
            ws.cocoFile = std::move(carried);
    }
};

// The keypoint names: those of the first category only.
std::vector<std::string> readKeypointNames(const Value& root)
{
    std::vector<std::string> names;
    for (const auto& member : root.GetObject()) {
        if (nameOf(member) != "categories")
            continue;
        const auto& categories = asArray(member.value, "\"categories\"").GetArray();
        // Only the first category is read, and an empty list is refused rather than giving no
        // names.
        if (categories.Empty())
            throw JsonFormatError("\"categories\" is empty");
        for (const auto& first : asObject(categories[0], "a category").GetObject())
            if (nameOf(first) == "keypoints")
                for (const Value& name : asArray(first.value, "\"keypoints\"").GetArray())
                    names.push_back(classOrDefault(textForm(name)));
    }
    return names;
}

// The visible keypoints (visibility 2) of one instance, as points of polygon number `polygone`;
// those not labelled (0) or hidden (1) are counted. `carried` keeps where each visible one was.
void addKeypoints(const Value& keypoints, const std::vector<std::string>& names, int32_t polygone,
                  std::vector<tpoint_>& points, ImportReport& report, CarriedShape& carried)
{
    const auto& values = keypoints.GetArray();
    // Keypoints come as (x, y, visibility) triples: 7 values give 2 keypoints and the trailing
    // value is ignored. Every slot starts absent and not hidden.
    carried.keypoints.assign(values.Size() / 3, std::nullopt);
    carried.hidden.assign(values.Size() / 3, false);
    for (rapidjson::SizeType t = 0; t < values.Size() / 3; ++t) {
        const std::string visibility = textForm(values[3 * t + 2]);
        if (visibility == "0")
            report.leaveOut(LeftOut::KeypointNotLabelled);
        else if (visibility == "1")
            report.leaveOut(LeftOut::KeypointHidden);
        carried.hidden[t] = visibility == "1";
        if (visibility != "2")
            continue;
        // A keypoint past the names throws only when it is visible; an unlabelled or hidden one
        // beyond them passes.
        if (t >= names.size())
            throw JsonFormatError("visible keypoint " + std::to_string(t + 1) + " has no name in the category's \"keypoints\"");
        const TPoint at{decimalNumberOf(values[3 * t], "a keypoint x"), decimalNumberOf(values[3 * t + 1], "a keypoint y")};
        carried.keypoints[t] = at;
        // polygone ties the point to its instance's polygon number within the same image.
        points.push_back({at, names[t], polygone});
        report.add(ShapeKind::Point);
    }
}

}  // namespace

ImportChange readKeypoints(const Value& root, const Workspace& ws, ImportReport& report)
{
    asObject(root, "the file");
    // Held by a shared_ptr so that the returned change keeps it after this call ends.
    auto import = std::make_shared<KeypointsImport>();
    import->imagesContent.resize(ws.images.size());
    import->pointsImages.resize(ws.images.size());
    import->classesPoints = readKeypointNames(root);
    const ImageNames names(ws.images);
    const CocoImageIds images(root, names);
    std::size_t order = 0;
    forEachElementOf(root, "annotations", [&](const Value& annotation) {
        // place is the annotation's position in the file, counted before any annotation is left
        // out, so carried annotations keep their order.
        const std::size_t place = order++;
        noteCocoAnnotationId(annotation, *import->carried);
        const Value* keypoints = nullptr;
        const auto read = readCocoAnnotation(
            annotation, images, "points", report, [&](std::string_view name, const Value& value, CocoAnnotation&) {
                if (name == "keypoints")
                    keypoints = &asArray(value, "\"keypoints\"");
            });
        if (!read)
            return;
        // An annotation that brings nothing in is kept as read, in its place.
        const auto carryAsRead = [&] {
            report.carryShapeType("annotation");
            carryOtherCocoAnnotation(annotation, place, ws.images[static_cast<std::size_t>(read->image)], *import->carried);
        };
        if (const auto reason = read->leftOutReason()) {
            report.leaveOut(*reason);
            carryAsRead();
            return;
        }
        // One polygon per instance, so its keypoints keep their owner: the first ring, or the
        // largest part of a mask.
        std::vector<tpolygon> rings = read->rings();
        if (rings.empty()) {
            report.leaveOut(LeftOut::NoSegmentation);  // a mask of no pixel
            carryAsRead();
            return;
        }
        // A mask's outlines come sorted by their first pixel; the one of largest area is moved to
        // the front and becomes the instance's polygon.
        if (read->isMask())
            std::iter_swap(rings.begin(), std::max_element(rings.begin(), rings.end(), [](const tpolygon& a, const tpolygon& b) {
                               return getArea(a) < getArea(b);
                           }));
        // Every ring past the first is counted as left out; for example, a segmentation of three
        // rings counts 2.
        report.leaveOut(LeftOut::FurtherRing, static_cast<int>(rings.size()) - 1);
        // A mask outline needs at least 2 vertices and a polygon ring at least 1.
        if (rings.front().points.size() < (read->isMask() ? 2u : 1u)) {
            report.leaveOut(LeftOut::TooFewVertices);
            carryAsRead();
            return;
        }
        const auto carried = carryCocoAnnotation(annotation, place, import->carried);
        carried->rings.push_back(rings.front().points);
        rings.front().carried = carried;
        auto& polygons = import->imagesContent[read->image].polygones;
        polygons.push_back(std::move(rings.front()));
        report.add(ShapeKind::Polygon);
        if (read->isMask())
            report.convertMask(1);
        if (read->isCrowd())
            report.addCrowd();
        // The polygon just appended is the last one equal to itself: its number is the list's length.
        if (keypoints)
            addKeypoints(*keypoints, import->classesPoints, static_cast<int32_t>(polygons.size()),
                         import->pointsImages[read->image].points, report, *carried);
    });
    // A file that gave nothing does not replace the one the work was read from.
    if (report.addedInAll() == 0) {
        import->carried.reset();
        report.forgetCarried();
    } else {
        // Only a file that added something has its root carried and becomes the file the work is
        // linked to.
        carryCocoRoot(root, ws.images, *import->carried);
        report.carryFile();
    }
    // The lambda shares import, so reading changes nothing in the workspace until the change is
    // applied.
    return [import](Workspace& w) { import->apply(w); };
}

Outcome importCocoKeypoints(Workspace& ws, Ui& ui)
{
    JsonImportFormat format;
    format.kind = JsonKind::Coco;
    format.forgetsLastPointClass = false;
    format.read = readKeypoints;
    return runJsonImport(ws, ui, format);
}

}  // namespace tracewell
