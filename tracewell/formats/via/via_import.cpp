#include "formats/via/via_import.hpp"

#include "formats/common/image_names.hpp"
#include "formats/common/image_additions.hpp"
#include "formats/common/import_report.hpp"
#include "formats/json/json_commands.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/via/via_regions.hpp"
#include "geometry/polygon_geometry.hpp"
#include "foundations/ui.hpp"
#include "model/class_question.hpp"
#include "model/workspace.hpp"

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

    void apply(Workspace& ws)
    {
        for (auto& [i, added] : images)
            added.applyTo(ws, i);
        ws.classesPolygones = std::move(classesPolygones);
        ws.classesPoints = std::move(classesPoints);
        ws.classesrectangles = std::move(classesrectangles);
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

void addRegion(ViaImport& import, ImageAdditions& image, const ViaRegion& region, const ViaDefaultClasses& defaults,
               ImportReport& report)
{
    if (region.name == "point") {
        image.addPoint({{region.cx, region.cy}, classOf(region, defaults.point, import.classesPoints), region.polygone},
                       report);
    } else if (region.name == "polygon") {
        std::vector<TPoint> vertices = viaPolygonVertices(region);
        std::string classe = classOf(region, defaults.polygon, import.classesPolygones);
        if (vertices.empty())
            report.leaveOut(LeftOut::TooFewVertices);
        else
            image.addPolygon({std::move(vertices), std::move(classe), nullptr, region.proposal}, report);
    } else if (region.name == "rect") {
        trectangle rectangle = viaRectangle(region);
        rectangle.classe = classOf(region, defaults.polygon, import.classesrectangles);
        rectangle.proposal = region.proposal;
        image.addRectangle(std::move(rectangle), report);
    } else {
        report.leaveOutShapeType(region.name.empty() ? "\"\"" : region.name);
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
    if (regions.IsArray()) {
        for (const Value& region : regions.GetArray())
            each(region);
    } else {
        for (const auto& region : regions.GetObject())
            each(region.value);
    }
}

// The image entries: the root of a region-data file, or the "_via_img_metadata" of a VIA project.
const Value& imageEntriesOf(const Value& root)
{
    asObject(root, "the file");
    if (const Value* metadata = findMember(root, "_via_img_metadata"))
        return asObject(*metadata, "\"_via_img_metadata\"");
    return root;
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
    for (const auto& entry : imageEntriesOf(root).GetObject()) {
        const Value& imageObject = asObject(entry.value, "an image entry");
        const Value* filename = findMember(imageObject, "filename");
        const int32_t i = filename ? names.indexOf(textForm(*filename)) : -1;
        for (const auto& member : imageObject.GetObject()) {
            if (nameOf(member) != "regions")
                continue;
            if (i < 0) {
                if (const int count = regionCount(member.value))
                    report.leaveOutImage(filename ? textForm(*filename) : std::string(nameOf(entry)), count);
                continue;
            }
            const Value& regions = regionsOf(member.value);
            ImageAdditions& image = import->images.try_emplace(i, ws, i).first->second;
            forEachRegion(regions, [&](const Value& region) { addRegion(*import, image, readViaRegion(region), defaults, report); });
        }
    }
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
