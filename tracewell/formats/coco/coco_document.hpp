#pragma once
// The pieces every COCO document we write is made of: categories, image and annotation objects, the
// rule that gives each point its polygon, and the keypoint array. The COCO exports build their
// documents from these, and so do the augmented exports, with transformed polygons, points, sizes
// and ids. Numbers that are coordinates or areas go through virgule0 (12 -> 12.0).

#include "formats/json/json_writer.hpp"
#include "model/annotations.hpp"
#include "io/jpeg_codec.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

// The "segmentation" value: [[x, y, ..., x0, y0]], the ring closed by the first vertex again.
void getCocoPolygon(JsonWriter& w, const tpolygon& p);
// The same for an object of several polygons: a closed ring each.
void writeCocoRings(JsonWriter& w, const std::vector<const tpolygon*>& rings);

// The "bbox" value: [left, top, right - left + 1, bottom - top + 1]. Right and bottom start at 0,
// so a polygon wholly at negative x (or y) gets right (bottom) 0.
void getBBOX(JsonWriter& w, const tpolygon& p);
// The same around every vertex of several polygons.
void writeBBOX(JsonWriter& w, const std::vector<const tpolygon*>& rings);

// 1-based position of `classe` in `classesPolygones`, or -1.
int64_t categoryIdOf(const std::vector<std::string>& classesPolygones, const std::string& classe);

// "categories" of a polygons document: one per class, ids from 1, supercategory "polygone".
void writePolygonCategories(JsonWriter& w, const std::vector<std::string>& classesPolygones);
void writePolygonCategory(JsonWriter& w, int64_t id, const std::string& classe);

// "categories" of a keypoints document: the one category "points", its keypoint names and the
// skeleton linking each keypoint to the next.
void writeKeypointCategory(JsonWriter& w, const std::vector<std::string>& classesPoints);
void writeKeypointCategoryObject(JsonWriter& w, const std::vector<std::string>& classesPoints);

// One object of "images".
void writeCocoImage(JsonWriter& w, int64_t id, const std::string& fileName, ImageSize size);

// Opens an annotation object and writes "id", "image_id", "segmentation", "category_id", "bbox",
// "area" and "iscrowd" for polygon `p`. The caller adds the keypoint members if any, then closes it.
void beginCocoAnnotation(JsonWriter& w, int64_t id, int64_t imageId, const tpolygon& p, int64_t categoryId);
// The same with ids as JSON texts, for a document written over a file whose ids are its own.
struct CocoIds {
    std::string id;        // the annotation's
    std::string image;     // its image's
    std::string category;  // its category's
};
void beginCocoAnnotation(JsonWriter& w, const CocoIds& ids, const tpolygon& p);

// The owner rule: the 1-based number of the polygon each point of one image belongs to. A point
// that names its polygon (polygone != 0) belongs to that one; any other to the nearest polygon,
// ties going to the earlier one; 0 when the image has no polygon.
std::vector<int32_t> pointOwners(const std::vector<tpolygon>& polygons, const std::vector<tpoint_>& points);

// For each polygon of one image and each class of `classesPoints` in order: the first point of
// that class (in list order) the polygon owns, or nullptr. Further points of a class are ignored.
std::vector<std::vector<const tpoint_*>> keypointSlots(const std::vector<tpolygon>& polygons,
                                                       const std::vector<tpoint_>& points,
                                                       const std::vector<std::string>& classesPoints);

// "num_keypoints" and "keypoints": x, y, 2 for each slot holding a position, 0, 0, 0 for the others.
void writeKeypointMembers(JsonWriter& w, const std::vector<std::optional<TPoint>>& slots);
// Their values alone.
int64_t keypointCount(const std::vector<std::optional<TPoint>>& slots);
void writeKeypointValues(JsonWriter& w, const std::vector<std::optional<TPoint>>& slots);

// The warning for a polygon without a point of class `classe` (numbers 1-based).
std::string missingKeypointWarning(std::size_t polygonNumber, std::size_t imageNumber, const std::string& classe,
                                   int32_t langue);

// "Erreur ! l'image <name> est corrompue ! Elle ne sera pas traitée !" and its English form.
std::string corruptedImageMessage(const std::string& name, int32_t langue);

}  // namespace tracewell
