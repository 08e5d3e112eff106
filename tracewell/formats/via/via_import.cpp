#include "formats/via/via_import.hpp"

#include "formats/common/image_names.hpp"
#include "formats/common/image_additions.hpp"
#include "formats/common/import_report.hpp"
#include "formats/json/compact_json.hpp"
#include "formats/json/json_commands.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/via/via_regions.hpp"
#include "geometry/polygon_geometry.hpp"
#include "foundations/ui.hpp"
#include "model/carried_fields.hpp"
#include "model/class_question.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace tracewell {

namespace {

using rapidjson::Value;

struct ViaImport {
    std::vector<std::string> classesPolygones;
    std::vector<std::string> classesPoints;
    std::vector<std::string> classesrectangles;
    std::unordered_map<int32_t, ImageAdditions> images;
    std::shared_ptr<CarriedDocument> carried = std::make_shared<CarriedDocument>();
    bool beyondOurs = false;  // the file held more than our own export writes

    void apply(Workspace& ws)
    {
        for (auto& [i, added] : images)
            added.applyTo(ws, i);
        ws.classesPolygones = std::move(classesPolygones);
        ws.classesPoints = std::move(classesPoints);
        ws.classesrectangles = std::move(classesrectangles);
        if (carried)
            ws.viaFile = std::move(carried);
    }
};

// The region's class, registered in the list of its kind; a region without one takes the default.
std::string classOf(const ViaRegion& region, const std::string& fallback, std::vector<std::string>& classes)
{
    if (region.classe.empty())
        return fallback;
    registerClass(classes, region.classe);
    return region.classe;
}

// What the region held, kept with the shape it gives.
std::shared_ptr<CarriedShape> carriedRegion(const Value& value, std::size_t order, const ViaRegion& region,
                                            std::string classe, std::vector<TPoint> geometry,
                                            const std::shared_ptr<const CarriedDocument>& document)
{
    auto carried = std::make_shared<CarriedShape>();
    carried->order = order;
    carried->document = document;
    carried->classe = std::move(classe);
    carried->classKey = region.classKey;
    carried->geometry = std::move(geometry);
    for (const auto& member : value.GetObject())
        carried->members.push_back({std::string(nameOf(member)), compactJson(member.value)});
    return carried;
}

// Whether an entry, or a region, holds more than our own export writes: only then does the report
// say the file was kept, so that our own work file comes in as it always did.
bool beyondOurs(const CarriedFile& entry)
{
    for (const CarriedMember& member : entry.members) {
        if (member.key == "fileref" || member.key == "base64_img_data") {
            if (member.json != "\"\"")
                return true;
        } else if (member.key == "file_attributes") {
            if (member.json != "{}")
                return true;
        } else if (member.key == "regions") {
            if (member.json == "[]")
                return true;
        } else if (member.key != "size" && member.key != "filename") {
            return true;
        }
    }
    return false;
}

bool beyondOurs(const Value& region)
{
    for (const auto& member : region.GetObject()) {
        if (nameOf(member) == "region_attributes") {
            for (const auto& attribute : member.value.GetObject())
                if (nameOf(attribute) != "classe" && nameOf(attribute) != "polygone" && nameOf(attribute) != "proposal")
                    return true;
        } else if (nameOf(member) != "shape_attributes") {
            return true;
        }
    }
    return false;
}

// A region of a kind we cannot edit (circle, ellipse, polyline, ...), or a polygon of too few
// vertices, is kept as read in its place.
void addRegion(ViaImport& import, ImageAdditions& image, const Value& value, std::size_t order,
               const ViaDefaultClasses& defaults, CarriedFile& entry, ImportReport& report)
{
    const ViaRegion region = readViaRegion(value);
    import.beyondOurs = import.beyondOurs || beyondOurs(value);
    const auto carry = [&](std::string classe, std::vector<TPoint> geometry) {
        return carriedRegion(value, order, region, std::move(classe), std::move(geometry), import.carried);
    };
    if (region.name == "point") {
        std::string classe = classOf(region, defaults.point, import.classesPoints);
        const TPoint at{region.cx, region.cy};
        image.addPoint({at, classe, region.polygone, carry(classe, {at})}, report);
    } else if (region.name == "polygon") {
        std::vector<TPoint> vertices = viaPolygonVertices(region);
        std::string classe = classOf(region, defaults.polygon, import.classesPolygones);
        if (vertices.empty()) {
            report.carryShapeType("polygon");
            entry.otherShapes.emplace_back(order, compactJson(value));
        } else {
            auto carried = carry(classe, vertices);
            image.addPolygon({std::move(vertices), std::move(classe), std::move(carried), region.proposal}, report);
        }
    } else if (region.name == "rect") {
        trectangle rectangle = viaRectangle(region);
        rectangle.classe = classOf(region, defaults.polygon, import.classesrectangles);
        rectangle.proposal = region.proposal;
        rectangle.carried = carry(rectangle.classe, {rectangle.topleft, rectangle.bottomright});
        image.addRectangle(std::move(rectangle), report);
    } else {
        report.carryShapeType(region.name.empty() ? "\"\"" : region.name);
        entry.otherShapes.emplace_back(order, compactJson(value));
    }
}

// VIA 1 files and VIA 2 exports hold "regions" as an object keyed by index; VIA 2 also as an array.
const Value& regionsOf(const Value& value)
{
    if (!value.IsArray() && !value.IsObject())
        throw JsonFormatError("\"regions\" is neither an object nor an array");
    return value;
}

// The regions of an entry we do not read, for the report.
int regionCount(const Value& regions)
{
    if (regions.IsArray())
        return static_cast<int>(regions.Size());
    return regions.IsObject() ? static_cast<int>(regions.MemberCount()) : 0;
}

template <typename Each>
void forEachRegion(const Value& regions, Each each)
{
    std::size_t order = 0;
    if (regions.IsArray()) {
        for (const Value& region : regions.GetArray())
            each(region, order++);
    } else {
        for (const auto& region : regions.GetObject())
            each(region.value, order++);
    }
}

constexpr std::string_view projectEntries = "_via_img_metadata";

// The image entries: the root of a region-data file, or the "_via_img_metadata" of a VIA project,
// whose other members are kept.
const Value& imageEntriesOf(const Value& root, CarriedDocument& carried)
{
    asObject(root, "the file");
    const Value* metadata = findMember(root, projectEntries);
    if (!metadata)
        return root;
    carried.entriesMember = projectEntries;
    for (const auto& member : root.GetObject())
        carried.members.push_back({std::string(nameOf(member)), nameOf(member) == projectEntries ? std::string() : compactJson(member.value)});
    return asObject(*metadata, "\"_via_img_metadata\"");
}

// The entry's members, its regions aside: their form is kept in their place.
CarriedFile carriedEntry(const Value& entry)
{
    CarriedFile carried;
    for (const auto& member : entry.GetObject()) {
        const bool regions = nameOf(member) == "regions";
        carried.members.push_back({std::string(nameOf(member)), regions ? (member.value.IsArray() ? "[]" : "{}") : compactJson(member.value)});
        if (regions && member.value.IsObject() && carried.regionKeys.empty())
            for (const auto& region : member.value.GetObject())
                carried.regionKeys.emplace_back(nameOf(region));
    }
    return carried;
}

}  // namespace

ImportChange readVia(const Value& root, const Workspace& ws, const ViaDefaultClasses& defaults, ImportReport& report)
{
    auto import = std::make_shared<ViaImport>();
    import->classesPolygones = ws.classesPolygones;
    import->classesPoints = ws.classesPoints;
    import->classesrectangles = ws.classesrectangles;
    // The class dialog registers the default classes it was given.
    registerClass(import->classesPoints, defaults.point);
    registerClass(import->classesPolygones, defaults.polygon);

    const ImageNames names(ws.images);
    CarriedDocument& carried = *import->carried;
    for (const auto& entry : imageEntriesOf(root, carried).GetObject()) {
        const Value& imageObject = asObject(entry.value, "an image entry");
        const Value* filename = findMember(imageObject, "filename");
        const int32_t i = filename ? names.indexOf(textForm(*filename)) : -1;
        // A second entry of an image is kept as read; its regions come in as the first's.
        const std::string image = i < 0 ? std::string() : ws.images[static_cast<std::size_t>(i)];
        const bool first = i >= 0 && carried.entryOf.try_emplace(image, carriedEntry(imageObject)).second;
        carried.entries.push_back({std::string(nameOf(entry)), first ? std::string() : compactJson(imageObject), first ? image : std::string()});
        for (const auto& member : imageObject.GetObject()) {
            if (nameOf(member) != "regions")
                continue;
            if (i < 0) {
                if (const int count = regionCount(member.value))
                    report.leaveOutImage(filename ? textForm(*filename) : std::string(nameOf(entry)), count);
                continue;
            }
            const Value& regions = regionsOf(member.value);
            ImageAdditions& additions = import->images.try_emplace(i, ws, i).first->second;
            CarriedFile& entryCarried = carried.entryOf.at(image);
            forEachRegion(regions, [&](const Value& region, std::size_t order) {
                addRegion(*import, additions, region, order, defaults, entryCarried, report);
            });
        }
    }
    // Entries of images not in the folder are written back too.
    // A file that gave nothing does not replace the one the work was read from.
    if (report.addedInAll() == 0) {
        import->carried.reset();
        report.forgetCarried();
    } else if (import->beyondOurs || !carried.entriesMember.empty() || carried.entries.size() > carried.entryOf.size() ||
        std::any_of(carried.entryOf.begin(), carried.entryOf.end(), [](const auto& entry) { return beyondOurs(entry.second); }))
        report.carryFile();
    return [import](Workspace& w) { import->apply(w); };
}

Outcome importVia(Workspace& ws, Ui& ui)
{
    ViaDefaultClasses defaults;
    JsonImportFormat format;
    format.kind = JsonKind::Via;
    format.askBeforeReading = [&](Ui& asked) {
        ClassRequest request;
        request.defaut = true;
        request.pointsDialog = true;
        offerClasses(ws, request);
        defaults.point = asked.askClass(request).classe_;
        request.pointsDialog = false;
        offerClasses(ws, request);
        defaults.polygon = asked.askClass(request).classe_;
    };
    format.read = [&](const Value& root, const Workspace& w, ImportReport& report) {
        return readVia(root, w, defaults, report);
    };
    return runJsonImport(ws, ui, format);
}

}  // namespace tracewell
