#include "formats/coco/coco_export.hpp"

#include "formats/coco/coco_carried_export.hpp"
#include "formats/coco/coco_document.hpp"
#include "io/image_size.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <functional>
#include <limits>

namespace tracewell {

namespace {

// The size of every image from its header, read once; nothing for an image that cannot be
// read, which is reported and left out of the document.
std::vector<std::optional<ImageSize>> imageSizes(const Workspace& ws, Ui& ui)
{
    std::vector<std::optional<ImageSize>> sizes(ws.images.size());
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        try {
            sizes[i] = imageSize(ws.directory / ws.images[i]);
        } catch (const std::exception&) {
            ui.warning(corruptedImageMessage(ws.images[i], ws.langue));
        }
    }
    return sizes;
}

// A little above the length of the text, so that the writer takes its memory once: the members of
// an annotation, then at most 14 characters a vertex ("12345.0,6789.0,"), the first one twice.
std::size_t expectedLength(const Workspace& ws)
{
    std::size_t length = 1024 + ws.images.size() * 96;
    for (const auto& image : ws.imagesContent)
        for (const tpolygon& p : image.polygones)
            length += 160 + (p.points.size() + 1) * 14;
    return length;
}

// Writes "images" then "annotations", where `writeAnnotations(i, counter)` writes the annotations of
// image i, numbering them on from `counter`.
template <typename WriteAnnotations>
void writeImagesAndAnnotations(JsonWriter& w, const Workspace& ws, const std::vector<std::optional<ImageSize>>& sizes,
                               WriteAnnotations writeAnnotations)
{
    w.key("images");
    w.beginArray();
    for (std::size_t i = 0; i < ws.images.size(); ++i)
        if (sizes[i])
            writeCocoImage(w, static_cast<int64_t>(i) + 1, ws.images[i], *sizes[i]);
    w.endArray();
    w.key("annotations");
    w.beginArray();
    int64_t counter = 0;
    for (std::size_t i = 0; i < ws.images.size(); ++i)
        if (sizes[i])
            writeAnnotations(i, counter);
    w.endArray();
}

}  // namespace

std::string cocoPolygonsDocument(const Workspace& ws, Ui& ui)
{
    const auto sizes = imageSizes(ws, ui);
    if (ws.cocoFile)
        return carriedCocoDocument(ws, *ws.cocoFile, sizes);
    JsonWriter w(expectedLength(ws));
    w.beginObject();
    w.key("categories");
    writePolygonCategories(w, ws.classesPolygones);
    writeImagesAndAnnotations(w, ws, sizes, [&](std::size_t i, int64_t& counter) {
        for (const tpolygon& p : ws.imagesContent[i].polygones) {
            beginCocoAnnotation(w, ++counter, static_cast<int64_t>(i) + 1, p, categoryIdOf(ws.classesPolygones, p.classe));
            w.endObject();
        }
    });
    w.endObject();
    return w.takeLine();
}

namespace {

// The keypoint positions of each polygon by name, image by image; a warning for each name a
// polygon has no point of.
class KeypointPositions {
public:
    KeypointPositions(const Workspace& ws, std::vector<std::string> names) : ws_(ws), names_(std::move(names)) {}

    std::vector<std::optional<TPoint>> operator()(std::size_t image, std::size_t polygon)
    {
        if (image != image_) {
            image_ = image;
            slots_ = keypointSlots(ws_.imagesContent[image].polygones, ws_.pointsImages[image].points, names_);
        }
        std::vector<std::optional<TPoint>> positions;
        for (std::size_t c = 0; c < names_.size(); ++c) {
            if (const tpoint_* point = slots_[polygon][c]) {
                positions.push_back(point->point);
            } else {
                positions.push_back(std::nullopt);
                warnings.push_back(missingKeypointWarning(polygon + 1, image + 1, names_[c], ws_.langue));
            }
        }
        return positions;
    }

    std::vector<std::string> warnings;

private:
    const Workspace& ws_;
    std::vector<std::string> names_;
    std::size_t image_ = std::numeric_limits<std::size_t>::max();
    std::vector<std::vector<const tpoint_*>> slots_;
};

}  // namespace

ExportDocument cocoKeypointsDocument(const Workspace& ws, Ui& ui)
{
    const auto sizes = imageSizes(ws, ui);
    if (ws.cocoFile) {
        KeypointPositions positions(ws, carriedKeypointNames(*ws.cocoFile, ws.classesPoints));
        const InstanceKeypoints keypoints = std::ref(positions);
        std::string text = carriedCocoDocument(ws, *ws.cocoFile, sizes, &keypoints);
        return {std::move(text), std::move(positions.warnings)};
    }
    KeypointPositions positions(ws, ws.classesPoints);
    JsonWriter w(expectedLength(ws));
    w.beginObject();
    w.key("categories");
    writeKeypointCategory(w, ws.classesPoints);
    writeImagesAndAnnotations(w, ws, sizes, [&](std::size_t i, int64_t& counter) {
        const auto& polygons = ws.imagesContent[i].polygones;
        for (std::size_t j = 0; j < polygons.size(); ++j) {
            beginCocoAnnotation(w, ++counter, static_cast<int64_t>(i) + 1, polygons[j], 1);
            writeKeypointMembers(w, positions(i, j));
            w.endObject();
        }
    });
    w.endObject();
    return {w.takeLine(), std::move(positions.warnings)};
}

Outcome exportCocoPolygons(Workspace& ws, Ui& ui)
{
    return runJsonExport(ws, ui, "coco.json", [](const Workspace& w, Ui& u) {
        return ExportDocument{cocoPolygonsDocument(w, u), {}};
    });
}

Outcome exportCocoKeypoints(Workspace& ws, Ui& ui)
{
    return runJsonExport(ws, ui, "coco.json", cocoKeypointsDocument);
}

}  // namespace tracewell
