#include "formats/coco/coco_import.hpp"

#include "formats/coco/coco_carrying.hpp"
#include "formats/coco/coco_reading.hpp"
#include "formats/coco_rle/run_length_mask.hpp"
#include "formats/json/json_commands.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/common/image_additions.hpp"
#include "formats/json/streamed_json.hpp"
#include "io/image_size_once.hpp"
#include "io/file_in_memory.hpp"
#include "model/default_class.hpp"
#include "model/workspace.hpp"

#include <memory>
#include <optional>
#include <span>
#include <string>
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
    std::shared_ptr<CarriedDocument> carried = std::make_shared<CarriedDocument>();
    std::size_t annotationsRead = 0;

    void apply(Workspace& ws)
    {
        for (auto& [i, added] : images)
            added.shapes.applyTo(ws, i);
        ws.classesPolygones = std::move(classesPolygones);
        if (carried)
            ws.cocoFile = std::move(carried);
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
        const std::string classe = classOrDefault(textForm(*name));
        nameOfId.emplace(textForm(*id), classe);
        classes.push_back(classe);
    });
    return nameOfId;
}

// Each ring of the annotation becomes a polygon (an object split by an occluder is several), and
// so does each part of a mask (a speck of one pixel has too few vertices).
// The polygons added share `carried`, which keeps each as it came in. Returns how many were added.
int addRings(const CocoAnnotation& annotation, CocoImage& image, ImportReport& report,
             const std::shared_ptr<CarriedShape>& carried)
{
    // A mask is filled at its own size: one larger than its image would cost memory and time for
    // nothing the image can hold.
    if (annotation.isMask()) {
        const RunLengthMask size = readRunLengthMaskSize(*annotation.segmentation);
        const ImageSize pixels = image.size.get();
        if (size.width != pixels.width || size.height != pixels.height) {
            report.leaveOut(LeftOut::MaskOfAnotherSize);
            return 0;
        }
    }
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
            carried->rings.push_back(polygon.points);
            polygon.carried = carried;
            image.shapes.addPolygon(std::move(polygon), report);
            ++added;
        }
    }
    if (annotation.isMask())
        report.convertMask(added);
    if (annotation.isCrowd() && added > 0)
        report.addCrowd();
    return added;
}

// What the annotations are read against: the category names by id and the images by id, read
// from the root's "categories" and "images".
struct CocoTables {
    std::unordered_map<std::string, std::string> nameOfId;
    CocoImageIds images;

    CocoTables(const Value& root, const Workspace& ws, std::vector<std::string>& classes)
        : nameOfId(readCategories(root, classes)), images(root, ImageNames(ws.images))
    {
    }
};

// An annotation of an open image that brings no polygon in is kept as read, in its place.
void readAnnotation(const Value& annotation, const CocoTables& tables, const Workspace& ws, CocoImport& import,
                    ImportReport& report)
{
    const std::size_t order = import.annotationsRead++;
    noteCocoAnnotationId(annotation, *import.carried);
    const auto read = readCocoAnnotation(
        annotation, tables.images, std::nullopt, report, [&](std::string_view name, const Value& value, CocoAnnotation& a) {
            if (name != "category_id")
                return;
            if (const auto found = tables.nameOfId.find(textForm(value)); found != tables.nameOfId.end())
                a.setClass(found->second);
        });
    if (!read)
        return;
    const std::string& image = ws.images[static_cast<std::size_t>(read->image)];
    if (const auto reason = read->leftOutReason()) {
        report.leaveOut(*reason);
        report.carryShapeType("annotation");
        carryOtherCocoAnnotation(annotation, order, image, *import.carried);
        return;
    }
    const auto carried = carryCocoAnnotation(annotation, order, import.carried);
    if (addRings(*read, import.images.try_emplace(read->image, ws, read->image).first->second, report, carried) == 0) {
        report.carryShapeType("annotation");
        carryOtherCocoAnnotation(annotation, order, image, *import.carried);
    }
}

// The root's members are carried once the whole file is read: some may follow the annotations.
ImportChange changeOf(std::shared_ptr<CocoImport> import, const Value& root, const Workspace& ws, ImportReport& report)
{
    // A file that gave nothing does not replace the one the work was read from.
    if (report.addedInAll() == 0) {
        import->carried.reset();
        report.forgetCarried();
        return [import](Workspace& w) { import->apply(w); };
    }
    carryCocoRoot(root, ws.images, *import->carried);
    report.carryFile();
    return [import](Workspace& w) { import->apply(w); };
}

}  // namespace

ImportChange readCoco(const Value& root, const Workspace& ws, ImportReport& report)
{
    asObject(root, "the file");
    auto import = std::make_shared<CocoImport>();
    import->classesPolygones = ws.classesPolygones;
    const CocoTables tables(root, ws, import->classesPolygones);
    forEachElementOf(root, "annotations",
                     [&](const Value& annotation) { readAnnotation(annotation, tables, ws, *import, report); });
    return changeOf(import, root, ws, report);
}

namespace {

// The annotations are read while the file is parsed, which is what readCoco does when the
// categories and images come first, as in our files and the usual tools'. When either comes after
// the annotations, the whole document is read by readCoco instead. A file that needs no decoding
// is parsed where it was read, without a second copy.
ImportChange readCocoFile(const std::filesystem::path& file, const Workspace& ws, ImportReport& report, JsonKind& kind)
{
    const FileInMemory read(file);
    std::string decoded;
    std::span<char> text;
    if (const auto inPlace = jsonTextInPlace(read.bytes())) {
        text = *inPlace;
    } else {
        decoded = readJsonFileText(file);
        text = decoded;
    }
    {
        auto import = std::make_shared<CocoImport>();
        import->classesPolygones = ws.classesPolygones;
        ImportReport streamedReport;
        std::optional<CocoTables> tables;
        const StreamedJson json(text, "annotations", [&](const Value& rootSoFar, const Value& annotation) {
            if (!tables)
                tables.emplace(rootSoFar, ws, import->classesPolygones);
            readAnnotation(annotation, *tables, ws, *import, streamedReport);
        });
        kind = recognisedKind(json.root());
        if (!json.memberAfterStream({"categories", "images"})) {
            if (json.streamError())
                std::rethrow_exception(json.streamError());
            asObject(json.root(), "the file");
            if (!tables)
                tables.emplace(json.root(), ws, import->classesPolygones);
            // Further "annotations" members, or a first one that is no array, as readCoco reads them.
            forEachElementOf(json.root(), "annotations", [&](const Value& annotation) {
                readAnnotation(annotation, *tables, ws, *import, streamedReport);
            });
            report = streamedReport;
            return changeOf(import, json.root(), ws, report);
        }
    }
    const ParsedJson json(std::string(text.begin(), text.end()));
    return readCoco(json.root(), ws, report);
}

}  // namespace

Outcome importCocoPolygons(Workspace& ws, Ui& ui)
{
    JsonImportFormat format;
    format.kind = JsonKind::Coco;
    format.read = readCoco;
    format.readFile = readCocoFile;
    return runJsonImport(ws, ui, format);
}

}  // namespace tracewell
