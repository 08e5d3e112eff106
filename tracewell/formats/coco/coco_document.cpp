/*
 * Writes the pieces of a COCO document through a JsonWriter and works out which point fills which
 * keypoint. Each write function adds one JSON value, except beginCocoAnnotation, which opens an
 * annotation object that the caller closes. Category ids come from a class's 1-based place, so
 * writePolygonCategories and categoryIdOf agree. For keypoints, pointOwners gives each point its
 * polygon, keypointSlots picks one point per polygon and class, and the keypoint writers turn the
 * chosen positions into x, y, visibility triples.
 */
#include "formats/coco/coco_document.hpp"

#include "geometry/polygon_geometry.hpp"
#include "foundations/texts.hpp"

#include <algorithm>
#include <unordered_map>

namespace tracewell {

void getCocoPolygon(JsonWriter& w, const tpolygon& p)
{
    writeCocoRings(w, {&p});
}

void writeCocoRings(JsonWriter& w, const std::vector<const tpolygon*>& rings)
{
    w.beginArray();
    for (const tpolygon* p : rings) {
        w.beginArray();
        for (const TPoint& v : p->points) {
            w.coordinate0(v.X);
            w.coordinate0(v.Y);
        }
        // An empty polygon gives [] and no ring. Otherwise the first vertex is written again to
        // close the ring, so a triangle (0,0),(4,0),(0,3) yields eight numbers ending in 0, 0.
        if (!p->points.empty()) {
            w.coordinate0(p->points.front().X);
            w.coordinate0(p->points.front().Y);
        }
        w.endArray();
    }
    w.endArray();
}

void getBBOX(JsonWriter& w, const tpolygon& p)
{
    writeBBOX(w, {&p});
}

void writeBBOX(JsonWriter& w, const std::vector<const tpolygon*>& rings)
{
    double left = 99999999, top = 99999999, right = 0, bottom = 0;
    for (const tpolygon* p : rings)
        for (const TPoint& v : p->points) {
            right = std::max(right, v.X);
            left = std::min(left, v.X);
            top = std::min(top, v.Y);
            bottom = std::max(bottom, v.Y);
        }
    w.beginArray();
    w.coordinate0(left);
    w.coordinate0(top);
    // The +1 counts both edge pixels: vertices at x 2 and x 5 give a width of 4.
    w.coordinate0(right - left + 1);
    w.coordinate0(bottom - top + 1);
    w.endArray();
}

int64_t categoryIdOf(const std::vector<std::string>& classesPolygones, const std::string& classe)
{
    const auto found = std::find(classesPolygones.begin(), classesPolygones.end(), classe);
    // The first equal name wins, so duplicated classes share the first one's id; with ["a", "b"],
    // "b" gives 2.
    return found == classesPolygones.end() ? -1 : found - classesPolygones.begin() + 1;
}

void writePolygonCategories(JsonWriter& w, const std::vector<std::string>& classesPolygones)
{
    w.beginArray();
    for (std::size_t c = 0; c < classesPolygones.size(); ++c)
        writePolygonCategory(w, static_cast<int64_t>(c) + 1, classesPolygones[c]);
    w.endArray();
}

void writePolygonCategory(JsonWriter& w, int64_t id, const std::string& classe)
{
    w.beginObject();
    w.key("id");
    w.integer(id);
    w.key("name");
    w.string(classe);
    w.key("supercategory");
    w.string("polygone");
    w.endObject();
}

void writeKeypointCategory(JsonWriter& w, const std::vector<std::string>& classesPoints)
{
    w.beginArray();
    writeKeypointCategoryObject(w, classesPoints);
    w.endArray();
}

void writeKeypointCategoryObject(JsonWriter& w, const std::vector<std::string>& classesPoints)
{
    w.beginObject();
    w.key("id");
    // Id 1 is the category_id that the keypoints export gives every annotation.
    w.integer(1);
    w.key("name");
    w.string("points");
    w.key("supercategory");
    w.string("points");
    w.key("keypoints");
    w.beginArray();
    for (const std::string& classe : classesPoints)
        w.string(classe);
    w.endArray();
    w.key("skeleton");
    w.beginArray();
    // Each keypoint is linked to the one before it by 0-based index: three names give
    // [[0,1],[1,2]], and one name or none gives an empty skeleton.
    for (std::size_t k = 1; k < classesPoints.size(); ++k) {
        w.beginArray();
        w.integer(static_cast<int64_t>(k) - 1);
        w.integer(static_cast<int64_t>(k));
        w.endArray();
    }
    w.endArray();
    w.endObject();
}

void writeCocoImage(JsonWriter& w, int64_t id, const std::string& fileName, ImageSize size)
{
    w.beginObject();
    w.key("id");
    w.integer(id);
    w.key("file_name");
    w.string(fileName);
    w.key("width");
    w.integer(size.width);
    w.key("height");
    w.integer(size.height);
    w.endObject();
}

void beginCocoAnnotation(JsonWriter& w, int64_t id, int64_t imageId, const tpolygon& p, int64_t categoryId)
{
    // The numbers become their decimal texts, which the writer copies raw, so both forms write the
    // same members.
    beginCocoAnnotation(w, CocoIds{std::to_string(id), std::to_string(imageId), std::to_string(categoryId)}, p);
}

void beginCocoAnnotation(JsonWriter& w, const CocoIds& ids, const tpolygon& p)
{
    // The object is left open for the caller's extra members; iscrowd is written as 0 whatever the
    // polygon.
    w.beginObject();
    w.key("id");
    w.raw(ids.id);
    w.key("image_id");
    w.raw(ids.image);
    w.key("segmentation");
    getCocoPolygon(w, p);
    w.key("category_id");
    w.raw(ids.category);
    w.key("bbox");
    getBBOX(w, p);
    w.key("area");
    w.virgule0(getArea(p));
    w.key("iscrowd");
    w.integer(0);
}

std::vector<int32_t> pointOwners(const std::vector<tpolygon>& polygons, const std::vector<tpoint_>& points)
{
    std::vector<int32_t> owners;
    owners.reserve(points.size());
    for (const tpoint_& p : points) {
        if (p.polygone != 0) {
            // A named polygon is taken as it stands, even past the image's polygon count;
            // keypointSlots later drops such owners.
            owners.push_back(p.polygone);
            continue;
        }
        double best = 999999999.0;
        int32_t owner = 0;
        for (std::size_t l = 0; l < polygons.size(); ++l) {
            const double d = distanceAPolygone(polygons[l], p.point);
            // The test is strictly less, so of two equally near polygons the earlier one keeps the
            // point.
            if (d < best) {
                best = d;
                owner = static_cast<int32_t>(l) + 1;
            }
        }
        owners.push_back(owner);
    }
    return owners;
}

std::vector<std::vector<const tpoint_*>> keypointSlots(const std::vector<tpolygon>& polygons,
                                                       const std::vector<tpoint_>& points,
                                                       const std::vector<std::string>& classesPoints)
{
    std::unordered_map<std::string_view, std::size_t> slotOfClass;
    for (std::size_t c = 0; c < classesPoints.size(); ++c)
        slotOfClass.emplace(classesPoints[c], c);  // the first of equal names
    // The slots hold pointers into `points`, which stay valid only while that vector is neither
    // changed nor destroyed.
    std::vector<std::vector<const tpoint_*>> slots(polygons.size(),
                                                   std::vector<const tpoint_*>(classesPoints.size(), nullptr));
    const std::vector<int32_t> owners = pointOwners(polygons, points);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const int32_t owner = owners[k];
        const auto slot = slotOfClass.find(points[k].classe);
        // Points whose owner is 0 or out of range, or whose class is not listed, fill no slot.
        if (owner < 1 || static_cast<std::size_t>(owner) > polygons.size() || slot == slotOfClass.end())
            continue;
        const tpoint_*& held = slots[owner - 1][slot->second];
        if (!held)
            held = &points[k];
    }
    return slots;
}

void writeKeypointMembers(JsonWriter& w, const std::vector<std::optional<TPoint>>& slots)
{
    w.key("num_keypoints");
    w.integer(keypointCount(slots));
    w.key("keypoints");
    writeKeypointValues(w, slots);
}

int64_t keypointCount(const std::vector<std::optional<TPoint>>& slots)
{
    return std::count_if(slots.begin(), slots.end(), [](const auto& slot) { return slot.has_value(); });
}

void writeKeypointValues(JsonWriter& w, const std::vector<std::optional<TPoint>>& slots)
{
    // Example: the slots (3,4) and nothing give 3, 4, 2, 0, 0, 0, with num_keypoints 1.
    w.beginArray();
    for (const auto& slot : slots) {
        w.coordinate(slot ? slot->X : 0);
        w.coordinate(slot ? slot->Y : 0);
        w.integer(slot ? 2 : 0);
    }
    w.endArray();
}

std::string missingKeypointWarning(std::size_t polygonNumber, std::size_t imageNumber, const std::string& classe,
                                   int32_t langue)
{
    // Four translated pieces are joined around the 1-based polygon and image numbers and the class
    // name.
    return tr(Text::MissingKeypointPolygon, langue) + std::to_string(polygonNumber) +
           tr(Text::MissingKeypointImage, langue) + std::to_string(imageNumber) +
           tr(Text::MissingKeypointClass, langue) + classe + tr(Text::MissingKeypointEnd, langue);
}

std::string corruptedImageMessage(const std::string& name, int32_t langue)
{
    return tr(Text::ImageCorruptedPrefix, langue) + name + tr(Text::ImageCorruptedSuffix, langue);
}

}  // namespace tracewell
