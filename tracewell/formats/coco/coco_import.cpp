#include "formats/coco/coco_import.hpp"

#include "formats/coco/coco_reading.hpp"
#include "formats/json/json_commands.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/common/image_additions.hpp"
#include "io/image_size_once.hpp"
#include "model/workspace.hpp"

#include <memory>
#include <unordered_map>

namespace tracewell {

namespace {

using rapidjson::Value;

// What one image gains. Its size, for the bounds test, is read from the image's header the first time
// a polygon that is no duplicate needs it.
struct CocoImage {
    ImageAdditions shapes;
    ImageSizeOnce size;

    CocoImage(const Workspace& ws, int32_t image) : shapes(ws, image), size(ws.directory / ws.images[image]) {}

    // Vertices on the right and bottom edge (x = W, y = H) are inside: COCO and LabelMe put the
    // outline of an object that touches the border there.
    bool inside(const tpolygon& p)
    {
        const ImageSize pixels = size.get();
        for (const TPoint& v : p.points)
            if (v.X < 0 || v.X > pixels.width || v.Y < 0 || v.Y > pixels.height)
                return false;
        return true;
    }
};

struct CocoImport {
    std::vector<std::string> classesPolygones;
    std::unordered_map<int32_t, CocoImage> images;

    void apply(Workspace& ws)
    {
        for (auto& [i, added] : images)
            added.shapes.applyTo(ws, i);
        ws.classesPolygones = std::move(classesPolygones);
    }
};

// Category names by the text form of their id; every name is appended to the class list as read,
// even when it is there already. A category lacking "id" or "name" is ignored.
std::unordered_map<std::string, std::string> readCategories(const Value& root, std::vector<std::string>& classes)
{
    std::unordered_map<std::string, std::string> nameOfId;
    forEachElementOf(root, "categories", [&](const Value& category) {
        const Value* id = findMember(asObject(category, "a category"), "id");
        const Value* name = findMember(category, "name");
        if (!id || !name)
            return;
        nameOfId.emplace(textForm(*id), textForm(*name));
        classes.push_back(textForm(*name));
    });
    return nameOfId;
}

// Each ring of the annotation becomes a polygon (an object split by an occluder is several), and
// so does each part of a mask (a speck of one pixel has too few vertices).
void addRings(const CocoAnnotation& annotation, CocoImage& image, ImportReport& report)
{
    const std::size_t fewest = annotation.isMask() ? 2 : 1;
    int added = 0;
    for (tpolygon& polygon : annotation.rings()) {
        if (polygon.points.size() < fewest) {
            report.leaveOut(LeftOut::TooFewVertices);
        } else if (image.shapes.holds(polygon.points)) {
            report.leaveOut(LeftOut::Duplicate);
        } else if (!image.inside(polygon)) {
            report.leaveOut(LeftOut::OutOfBounds);
        } else {
            image.shapes.addPolygon(std::move(polygon), report);
            ++added;
        }
    }
    if (annotation.isMask())
        report.convertMask(added);
    if (annotation.isCrowd() && added > 0)
        report.addCrowd();
}

}  // namespace

ImportChange readCoco(const Value& root, const Workspace& ws, ImportReport& report)
{
    asObject(root, "the file");
    auto import = std::make_shared<CocoImport>();
    import->classesPolygones = ws.classesPolygones;
    const auto nameOfId = readCategories(root, import->classesPolygones);
    const ImageNames names(ws.images);
    const CocoImageIds images(root, names);
    forEachElementOf(root, "annotations", [&](const Value& annotation) {
        const auto read = readCocoAnnotation(
            annotation, images, std::nullopt, report, [&](std::string_view name, const Value& value, CocoAnnotation& a) {
                if (name != "category_id")
                    return;
                if (const auto found = nameOfId.find(textForm(value)); found != nameOfId.end())
                    a.setClass(found->second);
            });
        if (!read)
            return;
        if (const auto reason = read->leftOutReason()) {
            report.leaveOut(*reason);
            return;
        }
        addRings(*read, import->images.try_emplace(read->image, ws, read->image).first->second, report);
    });
    return [import](Workspace& w) { import->apply(w); };
}

Outcome importCocoPolygons(Workspace& ws, Ui& ui)
{
    JsonImportFormat format;
    format.kind = JsonKind::Coco;
    format.read = readCoco;
    return runJsonImport(ws, ui, format);
}

}  // namespace tracewell
