/*
 * Merges the regions of a VIA JSON document into the workspace without changing it while reading.
 * readVia walks each image entry and matches its filename to a workspace image. It turns each
 * region into a point, rectangle or polygon through readRegion and addRegion, and collects the
 * results per image in an ImageAdditions. That object also holds every shape the image already
 * has, so a shape equal to one already held, or to one read earlier, is left out and counted in
 * the report. The class lists are copied and extended as classes are met; only apply, run through
 * the returned change, writes the shapes and lists into the workspace.
 */
#include "formats/via_import.hpp"

#include "formats/image_names.hpp"
#include "formats/import_report.hpp"
#include "formats/json_commands.hpp"
#include "formats/json_reader.hpp"
#include "formats/polygon_set.hpp"
#include "geometry/polygon_geometry.hpp"
#include "app/ui.hpp"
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

// The classes given to regions that have none: point for points, polygon for both polygons and
// rectangles.
struct DefaultClasses {
    std::string point;
    std::string polygon;
};

// One region as read: the shape's name, its coordinates and its attributes.
struct Region {
    std::string classe;
    int32_t polygone = 0;
    std::string name;
    // Stay -1 when the shape has no cx or cy; they are read only for the three kept shapes.
    int32_t cx = -1;
    int32_t cy = -1;
    // Empty until the matching shape attribute is read; rectangleOf throws for any that stays
    // empty.
    std::optional<int32_t> x, y, width, height;
    // These point into the parsed document, so a Region must not outlive the rapidjson value it
    // was read from.
    const Value* allPointsX = nullptr;
    const Value* allPointsY = nullptr;
};

// The only shape names whose coordinates readRegion reads; addRegion reports any other name as an
// unread shape type.
bool isReadShape(std::string_view name)
{
    return name == "point" || name == "rect" || name == "polygon";
}

// VIA 2 files name the class with an attribute of the user's own ("name", "type", ...): when the
// region has no "classe", its one attribute holding a non-empty text is the class.
std::string classOfOwnAttributes(const Value& attributes)
{
    const Value* only = nullptr;
    // Non-string values and empty texts are skipped, and a second non-empty text gives no class.
    // So {"name":"cat","type":"animal"} gives none, while {"name":"cat","id":3} gives "cat".
    for (const auto& attribute : attributes.GetObject()) {
        if (!attribute.value.IsString() || attribute.value.GetStringLength() == 0)
            continue;
        if (only)
            return {};
        only = &attribute.value;
    }
    return only ? textForm(*only) : std::string();
}

void readShapeAttributes(const Value& attributes, Region& region)
{
    // Each coordinate key overwrites any earlier one, so when a region holds several
    // shape_attributes objects the last value read wins.
    for (const auto& attribute : attributes.GetObject()) {
        const std::string_view key = nameOf(attribute);
        const Value& v = attribute.value;
        if (key == "cx")
            region.cx = integerOf(v, "\"cx\"");
        else if (key == "cy")
            region.cy = integerOf(v, "\"cy\"");
        else if (key == "x")
            region.x = integerOf(v, "\"x\"");
        else if (key == "y")
            region.y = integerOf(v, "\"y\"");
        else if (key == "width")
            region.width = integerOf(v, "\"width\"");
        else if (key == "height")
            region.height = integerOf(v, "\"height\"");
        else if (key == "all_points_x")
            region.allPointsX = &asArray(v, "\"all_points_x\"");
        else if (key == "all_points_y")
            region.allPointsY = &asArray(v, "\"all_points_y\"");
    }
}

// The coordinates are read only for the shapes we keep: a circle or an ellipse, left out, may hold
// fractions where ours hold integers.
Region readRegion(const Value& value)
{
    Region region;
    bool hasClasse = false;
    // The attribute objects are kept by address and read only after the loop: "name" may come
    // after the coordinates in member order, and a rapidjson object may hold a key more than once.
    std::vector<const Value*> shapeAttributes;
    std::vector<const Value*> regionAttributes;
    for (const auto& member : asObject(value, "a region").GetObject()) {
        const std::string_view name = nameOf(member);
        if (name == "region_attributes") {
            const Value& attributes = asObject(member.value, "\"region_attributes\"");
            regionAttributes.push_back(&attributes);
            for (const auto& attribute : attributes.GetObject()) {
                if (nameOf(attribute) == "classe") {
                    region.classe = textForm(attribute.value);
                    hasClasse = true;
                } else if (nameOf(attribute) == "polygone") {
                    // A polygone text that is not a decimal integer gives 0.
                    region.polygone = decimalInteger(textForm(attribute.value)).value_or(0);
                }
            }
        } else if (name == "shape_attributes") {
            const Value& attributes = asObject(member.value, "\"shape_attributes\"");
            shapeAttributes.push_back(&attributes);
            for (const auto& attribute : attributes.GetObject())
                if (nameOf(attribute) == "name")
                    region.name = textForm(attribute.value);
        }
    }
    // The own-attribute rule applies only when the region has exactly one region_attributes object
    // and none of its keys is "classe".
    if (!hasClasse && regionAttributes.size() == 1)
        region.classe = classOfOwnAttributes(*regionAttributes.front());
    if (isReadShape(region.name))
        for (const Value* attributes : shapeAttributes)
            readShapeAttributes(*attributes, region);
    return region;
}

int32_t plainInteger(const Value& v, std::string_view what)
{
    // IsInt rejects a number written with a fraction or an exponent, so a vertex of 12.5 throws
    // rather than being rounded.
    if (!v.IsInt())
        throw JsonFormatError(std::string(what) + " holds \"" + textForm(v) + "\", not a plain integer");
    return v.GetInt();
}

// Every vertex of the arrays; the last one is dropped only when it repeats the first, as our own
// export writes the ring closed and other tools usually do not. Fewer than two elements give no
// polygon at all.
std::vector<TPoint> polygonVertices(const Region& region)
{
    // A polygon region missing either array throws, naming the absent one, or all_points_x when
    // both are absent.
    if (!region.allPointsX || !region.allPointsY)
        throw JsonFormatError(std::string("a \"polygon\" region lacks \"") +
                              (region.allPointsX ? "all_points_y" : "all_points_x") + "\"");
    const auto& xs = region.allPointsX->GetArray();
    const auto& ys = region.allPointsY->GetArray();
    // A longer all_points_y is accepted, and its extra values are ignored, since only the first
    // xs.Size() pairs are read.
    if (ys.Size() < xs.Size())
        throw JsonFormatError("\"all_points_y\" is shorter than \"all_points_x\"");
    std::vector<TPoint> vertices;
    vertices.reserve(xs.Size());
    for (rapidjson::SizeType k = 0; k < xs.Size(); ++k)
        vertices.push_back({plainInteger(xs[k], "\"all_points_x\""), plainInteger(ys[k], "\"all_points_y\"")});
    // With zero or one vertex, the empty result makes addRegion report TooFewVertices.
    if (vertices.size() < 2)
        return {};
    dropClosingVertex(vertices);
    return vertices;
}

int32_t rectangleEdge(int32_t start, int32_t length)
{
    // Computed in 64 bits so start + length - 1 cannot overflow before the range test; x = 10 with
    // width = 5 gives a right edge of 14.
    const int64_t edge = int64_t{start} + length - 1;
    if (edge < std::numeric_limits<int32_t>::min() || edge > std::numeric_limits<int32_t>::max())
        throw JsonFormatError("a \"rect\" region reaches beyond the coordinate range");
    return static_cast<int32_t>(edge);
}

// The inverse of the export's width = right - left + 1, so a saved rectangle reads back unchanged.
trectangle rectangleOf(const Region& region)
{
    // All four values must be present; the error names the first missing one, in the order x, y,
    // width, height.
    for (const auto& [value, key] : {std::pair{&region.x, "x"}, {&region.y, "y"}, {&region.width, "width"},
                                     {&region.height, "height"}})
        if (!*value)
            throw JsonFormatError(std::string("a \"rect\" region lacks \"") + key + "\"");
    // The third member, the class, is left empty here and set by addRegion.
    return {{*region.x, *region.y}, {rectangleEdge(*region.x, *region.width), rectangleEdge(*region.y, *region.height)}, {}};
}

void registerClass(std::vector<std::string>& classes, const std::string& classe)
{
    // Keeps the list free of duplicates and in first-seen order.
    if (!dansStringList(classes, classe))
        classes.push_back(classe);
}

uint64_t pointKey(TPoint p)
{
    // Packs X into the high 32 bits and Y into the low 32 bits through uint32_t, so each distinct
    // pair of int32 coordinates gets its own key. For example, (1, 2) gives 0x0000000100000002 and
    // (-1, 0) gives 0xFFFFFFFF00000000.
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

    // Seeds the held sets with the image's existing points, rectangles and polygons. A region
    // matching a shape already in the workspace, or one read earlier from the file, is then left
    // out as a duplicate.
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

// Holds the whole result of one reading: the three class lists, copied from the workspace and
// extended, and the additions keyed by workspace image index.
struct ViaImport {
    std::vector<std::string> classesPolygones;
    std::vector<std::string> classesPoints;
    std::vector<std::string> classesrectangles;
    std::unordered_map<int32_t, ImageAdditions> images;

    // Appends each image's additions after its existing shapes, then replaces the three class
    // lists with the extended copies, moving them out of this object.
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
std::string classOf(const Region& region, const std::string& fallback, std::vector<std::string>& classes)
{
    // The fallback is returned without being registered here; readVia registers the point and
    // polygon defaults up front.
    if (region.classe.empty())
        return fallback;
    registerClass(classes, region.classe);
    return region.classe;
}

// In each branch the class is taken, and a new one registered, before the duplicate test. A region
// that is left out therefore still adds its class to its list.
void addRegion(ViaImport& import, ImageAdditions& image, const Region& region, const DefaultClasses& defaults,
               ImportReport& report)
{
    if (region.name == "point") {
        tpoint_ point{{region.cx, region.cy}, classOf(region, defaults.point, import.classesPoints), region.polygone};
        // The test uses the coordinates only, so a second point on the same pixel is left out even
        // with another class or polygone value.
        if (!image.pointsHeld.insert(pointKey(point.point)).second) {
            report.leaveOut(LeftOut::Duplicate);
            return;
        }
        image.points.push_back(std::move(point));
        report.add(ShapeKind::Point);
    } else if (region.name == "polygon") {
        std::vector<TPoint> vertices = polygonVertices(region);
        std::string classe = classOf(region, defaults.polygon, import.classesPolygones);
        if (vertices.empty()) {
            report.leaveOut(LeftOut::TooFewVertices);
            return;
        }
        // polygonsHeld holds both the image's existing polygons and those added earlier from this
        // file.
        if (image.polygonsHeld.contains(vertices)) {
            report.leaveOut(LeftOut::Duplicate);
            return;
        }
        image.polygons.push_back({std::move(vertices), std::move(classe)});
        // Added only after push_back, and from the deque element, so the set refers to the stored
        // vertex list rather than to the moved-from local.
        image.polygonsHeld.add(image.polygons.back().points);
        report.add(ShapeKind::Polygon);
    } else if (region.name == "rect") {
        trectangle rectangle = rectangleOf(region);
        // A rectangle without a class takes the polygon default.
        rectangle.classe = classOf(region, defaults.polygon, import.classesrectangles);
        if (!image.rectanglesHeld.insert(ImageAdditions::cornersOf(rectangle)).second) {
            report.leaveOut(LeftOut::Duplicate);
            return;
        }
        image.rectangles.push_back(std::move(rectangle));
        report.add(ShapeKind::Rectangle);
    } else {
        // An empty shape name is reported as a pair of quotes, so the report still shows
        // something.
        report.leaveOutShapeType(region.name.empty() ? "\"\"" : region.name);
    }
}

// VIA 1 files and VIA 2 exports hold "regions" as an object keyed by index; VIA 2 also as an array.
const Value& regionsOf(const Value& value)
{
    // Only the type is checked here; each region's contents are checked later by readRegion.
    if (!value.IsArray() && !value.IsObject())
        throw JsonFormatError("\"regions\" is neither an object nor an array");
    return value;
}

// The regions of an entry we do not read, for the report.
int regionCount(const Value& regions)
{
    if (regions.IsArray())
        return static_cast<int>(regions.Size());
    // Any other type counts as no region, so an unmatched entry with a malformed "regions" adds
    // nothing to the report and raises no error.
    return regions.IsObject() ? static_cast<int>(regions.MemberCount()) : 0;
}

template <typename Each>
void forEachRegion(const Value& regions, Each each)
{
    // In object form only the member values are used: the index keys are ignored, and the order is
    // the document's member order.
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
    // Throws when the root is not an object; the call is made for that check alone.
    asObject(root, "the file");
    if (const Value* metadata = findMember(root, "_via_img_metadata"))
        return asObject(*metadata, "\"_via_img_metadata\"");
    return root;
}

ImportChange readVia(const Value& root, const Workspace& ws, const DefaultClasses& defaults, ImportReport& report)
{
    // Held by shared_ptr so the returned change owns the result after readVia returns.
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
        // An entry without "filename", or whose name ImageNames does not find, gets -1, and its
        // regions are only counted.
        const int32_t i = filename ? names.indexOf(textForm(*filename)) : -1;
        // Every "regions" member is read, so an entry holding the key twice contributes both.
        for (const auto& member : imageObject.GetObject()) {
            if (nameOf(member) != "regions")
                continue;
            if (i < 0) {
                if (const int count = regionCount(member.value))
                    report.leaveOutImage(filename ? textForm(*filename) : std::string(nameOf(entry)), count);
                continue;
            }
            const Value& regions = regionsOf(member.value);
            // try_emplace builds the ImageAdditions only for the first entry naming image i, so
            // duplicates are also caught across several entries for the same image.
            ImageAdditions& image = import->images.try_emplace(i, ws, i).first->second;
            // A JsonFormatError from any region ends the whole reading before a change is
            // returned, so the workspace stays as it was.
            forEachRegion(regions, [&](const Value& region) { addRegion(*import, image, readRegion(region), defaults, report); });
        }
    }
    // The change is returned unapplied; the caller runs it to write the result into the workspace.
    return [import](Workspace& w) { import->apply(w); };
}

}  // namespace

Outcome importVia(Workspace& ws, Ui& ui)
{
    // Both lambdas capture defaults by reference, so readVia uses the values askBeforeReading
    // stored; neither lambda may outlive this call.
    DefaultClasses defaults;
    JsonImportFormat format;
    format.askBeforeReading = [&](Ui& asked) {
        ClassRequest request;
        request.defaut = true;
        request.pointsDialog = true;
        // The same request asks twice: first with the points dialog for the point default, then
        // without it for the polygon default.
        defaults.point = asked.askClass(request).classe_;
        request.pointsDialog = false;
        defaults.polygon = asked.askClass(request).classe_;
    };
    format.read = [&](const Value& root, const Workspace& w, ImportReport& report) {
        return readVia(root, w, defaults, report);
    };
    return runJsonImport(ws, ui, format);
}

}  // namespace tracewell
