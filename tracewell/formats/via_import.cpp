#include "formats/via_import.hpp"

#include "formats/image_names.hpp"
#include "formats/json_commands.hpp"
#include "formats/json_reader.hpp"
#include "formats/polygon_set.hpp"
#include "formats/via_regions.hpp"
#include "geometry/polygon_geometry.hpp"
#include "app/ui.hpp"
#include "editing/class_question.hpp"
#include "model/workspace.hpp"

#include <array>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace tracewell {

namespace {

using rapidjson::Value;

struct DefaultClasses {
    std::string point;
    std::string polygon;
};

uint64_t pointKey(TPoint p)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.X)) << 32) | static_cast<uint32_t>(p.Y);
}

// What one image gains, with the shapes it already holds, for the duplicate tests.
struct ImageAdditions {
    std::vector<tpoint_> points;
    std::vector<trectangle> rectangles;
    std::deque<tpolygon> polygons;  // a deque: the polygon set keeps the addresses of its vertex lists
    std::unordered_set<uint64_t> pointsHeld;
    std::set<std::array<int32_t, 4>> rectanglesHeld;
    PolygonSet polygonsHeld;

    ImageAdditions(const Workspace& ws, int32_t image)
    {
        for (const tpoint_& p : ws.pointsImages[image].points)
            pointsHeld.insert(pointKey(p.point));
        for (const trectangle& r : ws.rectangles[image].rectangles)
            rectanglesHeld.insert(cornersOf(r));
        for (const tpolygon& p : ws.imagesContent[image].polygones)
            polygonsHeld.add(p.points);
    }

    // egaleRectangles: both corners equal, class ignored.
    static std::array<int32_t, 4> cornersOf(const trectangle& r)
    {
        return {r.topleft.X, r.topleft.Y, r.bottomright.X, r.bottomright.Y};
    }
};

struct ViaImport {
    std::vector<std::string> classesPolygones;
    std::vector<std::string> classesPoints;
    std::vector<std::string> classesrectangles;
    std::unordered_map<int32_t, ImageAdditions> images;

    void apply(Workspace& ws)
    {
        for (auto& [i, added] : images) {
            auto& points = ws.pointsImages[i].points;
            points.insert(points.end(), std::make_move_iterator(added.points.begin()),
                          std::make_move_iterator(added.points.end()));
            auto& rectangles = ws.rectangles[i].rectangles;
            rectangles.insert(rectangles.end(), added.rectangles.begin(), added.rectangles.end());
            auto& polygons = ws.imagesContent[i].polygones;
            polygons.insert(polygons.end(), std::make_move_iterator(added.polygons.begin()),
                            std::make_move_iterator(added.polygons.end()));
        }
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

void addRegion(ViaImport& import, ImageAdditions& image, const ViaRegion& region, const DefaultClasses& defaults)
{
    if (region.name == "point") {
        tpoint_ point{{region.cx, region.cy}, classOf(region, defaults.point, import.classesPoints), region.polygone};
        if (image.pointsHeld.insert(pointKey(point.point)).second)
            image.points.push_back(std::move(point));
    } else if (region.name == "polygon") {
        std::vector<TPoint> vertices = viaPolygonVertices(region);
        std::string classe = classOf(region, defaults.polygon, import.classesPolygones);
        if (vertices.empty() || image.polygonsHeld.contains(vertices))
            return;
        image.polygons.push_back({std::move(vertices), std::move(classe)});
        image.polygonsHeld.add(image.polygons.back().points);
    } else if (region.name == "rect") {
        trectangle rectangle = viaRectangle(region);
        rectangle.classe = classOf(region, defaults.polygon, import.classesrectangles);
        if (image.rectanglesHeld.insert(ImageAdditions::cornersOf(rectangle)).second)
            image.rectangles.push_back(std::move(rectangle));
    }
}

ImportChange readVia(const Value& root, const Workspace& ws, const DefaultClasses& defaults)
{
    auto import = std::make_shared<ViaImport>();
    import->classesPolygones = ws.classesPolygones;
    import->classesPoints = ws.classesPoints;
    import->classesrectangles = ws.classesrectangles;
    // The class dialog registers the default classes it was given.
    registerClass(import->classesPoints, defaults.point);
    registerClass(import->classesPolygones, defaults.polygon);

    const ImageNames names(ws.images);
    for (const auto& entry : asObject(root, "the file").GetObject()) {
        const Value& imageObject = asObject(entry.value, "an image entry");
        const Value* filename = findMember(imageObject, "filename");
        const int32_t i = filename ? names.indexOf(textForm(*filename)) : -1;
        if (i < 0)
            continue;
        ImageAdditions& image = import->images.try_emplace(i, ws, i).first->second;
        for (const auto& member : imageObject.GetObject()) {
            if (nameOf(member) != "regions")
                continue;
            for (const auto& region : asObject(member.value, "\"regions\"").GetObject())
                addRegion(*import, image, readViaRegion(region.value), defaults);
        }
    }
    return [import](Workspace& w) { import->apply(w); };
}

}  // namespace

Outcome importVia(Workspace& ws, Ui& ui)
{
    DefaultClasses defaults;
    JsonImportFormat format;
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
    format.read = [&](const Value& root, const Workspace& w) { return readVia(root, w, defaults); };
    return runJsonImport(ws, ui, format);
}

}  // namespace tracewell
