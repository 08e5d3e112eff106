/*
 * Writes a COCO JSON document that keeps an imported file's text wherever the work left it
 * unchanged and rebuilds only its categories, images and annotations arrays. The constructor fixes
 * every id first: classes, images and annotations found in the file keep their ids, and new ones
 * count on from the file's last id of each kind. document then walks the file's top-level members
 * in their own order. The rebuilt arrays keep the file's entries in the file's order and place the
 * entries made here after them. Each annotation read from the file is copied member by member, and
 * only segmentation, bbox, area, category_id or keypoints are replaced, each one only where the
 * work differs.
 */
#include "formats/coco/coco_carried_export.hpp"

#include "formats/coco/coco_document.hpp"
#include "formats/json/compact_json.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/json/json_writer.hpp"
#include "geometry/polygon_geometry.hpp"
#include "model/carried_fields.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

namespace tracewell {

namespace {

// The order given to anything not read from the file. Being the largest size_t, it makes a stable
// sort by order place such entries after all of the file's, in the order they were collected.
constexpr std::size_t madeHere = std::numeric_limits<std::size_t>::max();

// One annotation to write and its place among them.
struct Annotation {
    // Exactly one case holds: asRead is set, carried is set, or neither is set for an annotation
    // made here, whose polygons then holds a single index.
    std::size_t order = madeHere;
    std::size_t image = 0;
    const CarriedObject* asRead = nullptr;  // one that brought nothing in, written as read
    const CarriedShape* carried = nullptr;  // one of the file, written over with its polygons
    std::vector<std::size_t> polygons;      // its polygons, by index in the image
};

// Holds references to its inputs and a single JsonWriter, so an instance writes one document;
// carriedCocoDocument uses it once, as a temporary.
class CarriedCocoWriter {
public:
    CarriedCocoWriter(const Workspace& ws, const CarriedDocument& file, const std::vector<std::optional<ImageSize>>& sizes,
                      const InstanceKeypoints* keypoints)
        : ws_(ws), file_(file), sizes_(sizes), keypoints_(keypoints), imageIds_(ws.images.size())
    {
        // try_emplace keeps the first category of a name when the file repeats a name.
        for (const CarriedCategory& category : file.categories)
            categoryIds_.try_emplace(category.name, category.idJson);
        // The class lists first, then any class a polygon has that they lack (a document built
        // without the lists rebuilt still names every class).
        const auto addClass = [this, &file](const std::string& classe) {
            if (categoryIds_.contains(classe))
                return;
            newClasses_.push_back(classe);
            // New classes number on from the file: with lastCategoryId 7, the first two new
            // classes get "8" and "9", the same ids writeCategories later gives them.
            categoryIds_.emplace(classe, std::to_string(file.lastCategoryId + static_cast<int64_t>(newClasses_.size())));
        };
        // In keypoint mode no class is added, because every annotation made here takes its id from
        // categoryIdOf instead.
        if (!keypoints_) {
            for (const std::string& classe : ws.classesPolygones)
                addClass(classe);
            for (const timagesPolygons& image : ws.imagesContent)
                for (const tpolygon& p : image.polygones)
                    addClass(p.classe);
        }
        int64_t newImages = 0;
        for (std::size_t i = 0; i < ws.images.size(); ++i) {
            const auto found = file.images.find(ws.images[i]);
            // An image the file has keeps its id. The others are numbered after lastImageId in
            // workspace order, for example 21 and 22 after 20, counting every image not in the
            // file whether or not it is written later.
            imageIds_[i] = found != file.images.end() ? found->second.idJson : std::to_string(file.lastImageId + ++newImages);
        }
    }

    std::string document()
    {
        w_.beginObject();
        bool categories = false, images = false, annotations = false;
        // Members are written in the file's order. A member read without JSON text is rebuilt when
        // it is the first of its name among categories, images or annotations.
        for (const CarriedMember& member : file_.members) {
            w_.key(member.key);
            if (!member.json.empty())
                w_.raw(member.json);
            else if (member.key == "categories" && !categories)
                categories = writeCategories();
            else if (member.key == "images" && !images)
                images = writeImages();
            else if (member.key == "annotations" && !annotations)
                annotations = writeAnnotations();
            else
                w_.raw("[]");  // a second member of the name: the first holds the work
        }
        // Those the file lacked follow its members.
        if (!categories) {
            w_.key("categories");
            writeCategories();
        }
        if (!images) {
            w_.key("images");
            writeImages();
        }
        if (!annotations) {
            w_.key("annotations");
            writeAnnotations();
        }
        w_.endObject();
        return w_.takeLine();
    }

private:
    bool writeCategories()
    {
        w_.beginArray();
        // Polygon mode copies every file category as read, then appends one category per new class
        // with id lastCategoryId + c + 1, matching the ids the constructor gave.
        if (keypoints_) {
            writeKeypointCategories();
        } else {
            for (const CarriedCategory& category : file_.categories)
                w_.raw(category.json);
            for (std::size_t c = 0; c < newClasses_.size(); ++c)
                writePolygonCategory(w_, file_.lastCategoryId + static_cast<int64_t>(c) + 1, newClasses_[c]);
        }
        w_.endArray();
        return true;
    }

    // The first category names the keypoints: the file's, then those made here.
    void writeKeypointCategories()
    {
        const std::vector<std::string> names = carriedKeypointNames(file_, ws_.classesPoints);
        // Only the first category can change, and only when the name list grew beyond the file's.
        // It is then rewritten member by member: its keypoints list is replaced, or appended if it
        // had none, and its other members are compacted as read.
        for (std::size_t c = 0; c < file_.categories.size(); ++c) {
            if (c > 0 || names == file_.keypointNames) {
                w_.raw(file_.categories[c].json);
                continue;
            }
            const ParsedJson category(file_.categories[c].json);
            w_.beginObject();
            bool listed = false;
            for (const auto& member : category.root().GetObject()) {
                w_.key(nameOf(member));
                // Only the first "keypoints" member takes the names; a repeated one is copied as
                // read.
                if (nameOf(member) == "keypoints" && !listed) {
                    listed = true;
                    writeStrings(names);
                } else {
                    w_.raw(compactJson(member.value));
                }
            }
            if (!listed) {
                w_.key("keypoints");
                writeStrings(names);
            }
            w_.endObject();
        }
        if (file_.categories.empty())
            writeKeypointCategoryObject(w_, names);
    }

    void writeStrings(const std::vector<std::string>& texts)
    {
        w_.beginArray();
        for (const std::string& text : texts)
            w_.string(text);
        w_.endArray();
    }

    bool writeImages()
    {
        // Only images with a size are written. Each pair starts with the image's place in the
        // file, or madeHere, so the stable sort restores the file's order and appends new images
        // in workspace order.
        std::vector<std::pair<std::size_t, std::size_t>> images;  // place, image
        for (std::size_t i = 0; i < ws_.images.size(); ++i)
            if (sizes_[i]) {
                const auto found = file_.images.find(ws_.images[i]);
                images.emplace_back(found != file_.images.end() ? found->second.order : madeHere, i);
            }
        std::stable_sort(images.begin(), images.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        w_.beginArray();
        for (const auto& [order, i] : images) {
            // Images from the file are copied exactly as read; new ones are written from their
            // size, with the decimal id from imageIds_ turned back into a number.
            if (order != madeHere)
                w_.raw(file_.images.at(ws_.images[i]).json);
            else
                writeCocoImage(w_, std::stoll(imageIds_[i]), ws_.images[i], *sizes_[i]);
        }
        w_.endArray();
        return true;
    }

    // For each written image this collects one entry per polygon made here, one per carried shape
    // of this file grouping all of its polygons as rings, and the file's annotations that brought
    // nothing in. A carried shape with no polygon left in the work gets no entry, so it is not
    // written.
    std::vector<Annotation> annotationsInOrder() const
    {
        std::vector<Annotation> annotations;
        for (std::size_t i = 0; i < ws_.images.size(); ++i) {
            if (!sizes_[i])
                continue;
            std::map<const CarriedShape*, std::size_t> entryOf;
            const std::vector<tpolygon>& polygons = ws_.imagesContent[i].polygones;
            for (std::size_t k = 0; k < polygons.size(); ++k) {
                const CarriedShape* carried = polygons[k].carried.get();
                // A shape carried from another document is treated as made here and gets a new id.
                if (!carried || carried->document.get() != &file_) {
                    annotations.push_back({madeHere, i, nullptr, nullptr, {k}});
                } else if (const auto [entry, first] = entryOf.try_emplace(carried, annotations.size()); first) {
                    annotations.push_back({carried->order, i, nullptr, carried, {k}});
                } else {
                    annotations[entry->second].polygons.push_back(k);
                }
            }
            const auto [from, to] = file_.otherAnnotations.equal_range(ws_.images[i]);
            for (auto other = from; other != to; ++other)
                annotations.push_back({other->second.order, i, &other->second, nullptr, {}});
        }
        // File annotations return to file order, and those made here follow by image, then by
        // polygon.
        std::stable_sort(annotations.begin(), annotations.end(),
                         [](const Annotation& a, const Annotation& b) { return a.order < b.order; });
        return annotations;
    }

    bool writeAnnotations()
    {
        w_.beginArray();
        // New annotations are numbered in the order written, after lastAnnotationId: 41, 42 and so
        // on after 40.
        int64_t made = 0;
        for (const Annotation& annotation : annotationsInOrder()) {
            if (annotation.asRead) {
                w_.raw(annotation.asRead->json);
            } else if (annotation.carried) {
                writeCarried(annotation);
            } else {
                const tpolygon& p = ws_.imagesContent[annotation.image].polygones[annotation.polygons.front()];
                beginCocoAnnotation(w_, {std::to_string(file_.lastAnnotationId + ++made), imageIds_[annotation.image], categoryIdOf(p.classe)}, p);
                if (keypoints_)
                    writeKeypointMembers(w_, (*keypoints_)(annotation.image, annotation.polygons.front()));
                w_.endObject();
            }
        }
        w_.endArray();
        return true;
    }

    // In keypoint mode every annotation takes the first file category's id, or "1" when the file
    // has none. In polygon mode the constructor registered every class, so at() finds it.
    std::string categoryIdOf(const std::string& classe) const
    {
        if (keypoints_)
            return file_.categories.empty() ? "1" : file_.categories.front().idJson;
        return categoryIds_.at(classe);
    }

    // The annotation's members as read, but for what the work changed.
    void writeCarried(const Annotation& annotation)
    {
        const CarriedShape& carried = *annotation.carried;
        std::vector<const tpolygon*> rings;
        for (const std::size_t k : annotation.polygons)
            rings.push_back(&ws_.imagesContent[annotation.image].polygones[k]);
        // The shape counts as moved when its polygon count or any ring's points differ from those
        // read. Segmentation, bbox and area are then all rewritten from the work's rings, the area
        // as the sum of the ring areas.
        const bool moved = !std::equal(rings.begin(), rings.end(), carried.rings.begin(), carried.rings.end(),
                                       [](const tpolygon* p, const std::vector<TPoint>& read) { return p->points == read; });
        std::vector<std::optional<TPoint>> keypoints;
        if (keypoints_)
            keypoints = (*keypoints_)(annotation.image, annotation.polygons.front());
        // Keypoints count as moved when the work's list differs from the list read, and only then
        // are "keypoints" and "num_keypoints" rewritten.
        const bool keypointsMoved = keypoints_ && keypoints != carried.keypoints;
        w_.beginObject();
        // Only the members the annotation had are written, in its order, and none is added.
        // category_id is rewritten when the id read names no category, or names a class other than
        // the first ring's.
        for (const CarriedMember& member : carried.members) {
            w_.key(member.key);
            if (moved && member.key == "segmentation")
                writeCocoRings(w_, rings);
            else if (moved && member.key == "bbox")
                writeBBOX(w_, rings);
            else if (moved && member.key == "area")
                w_.virgule0(std::accumulate(rings.begin(), rings.end(), 0.0,
                                            [](double sum, const tpolygon* p) { return sum + getArea(*p); }));
            else if (member.key == "category_id" && classOfCategory(member.json) != rings.front()->classe)
                w_.raw(categoryIdOf(rings.front()->classe));
            else if (keypointsMoved && member.key == "keypoints")
                writeMovedKeypoints(keypoints, member.json);
            else if (keypointsMoved && member.key == "num_keypoints")
                w_.integer(labelledCount(keypoints, carried));
            else
                w_.raw(member.json);
        }
        w_.endObject();
    }

    // The keypoints of the work, and those the file held hidden or unlabelled where the work has
    // none, as read.
    void writeMovedKeypoints(const std::vector<std::optional<TPoint>>& keypoints, const std::string& asRead)
    {
        const ParsedJson read(asRead);
        const rapidjson::Value& values = read.root();
        // kept is the number of whole triples read; a missing or non-array value keeps none.
        const rapidjson::SizeType kept = values.IsArray() ? values.Size() / 3 : 0;
        w_.beginArray();
        // For each keypoint, one placed in the work is written visible as x, y, 2. Otherwise the
        // file's triple is copied if the file had one, else 0, 0, 0 is written. For example, 5
        // values read keep one triple, so t = 1 with no work point writes zeros.
        for (std::size_t t = 0; t < keypoints.size(); ++t) {
            if (keypoints[t]) {
                w_.coordinate(keypoints[t]->X);
                w_.coordinate(keypoints[t]->Y);
                w_.integer(2);
            } else if (t < kept) {
                for (rapidjson::SizeType v = 0; v < 3; ++v)
                    w_.raw(compactJson(values[static_cast<rapidjson::SizeType>(3 * t) + v]));
            } else {
                for (int v = 0; v < 3; ++v)
                    w_.integer(0);
            }
        }
        w_.endArray();
    }

    // Those of the work and those the file held hidden where the work has none.
    static int64_t labelledCount(const std::vector<std::optional<TPoint>>& keypoints, const CarriedShape& carried)
    {
        // Adds to keypointCount's result the keypoints the file flagged hidden that the work
        // lacks, so those still count; indices past the end of either list are ignored.
        int64_t hidden = 0;
        for (std::size_t t = 0; t < keypoints.size() && t < carried.hidden.size(); ++t)
            hidden += !keypoints[t] && carried.hidden[t];
        return keypointCount(keypoints) + hidden;
    }

    // The class a "category_id" gives: the name of the first category of that id.
    std::optional<std::string> classOfCategory(const std::string& idJson) const
    {
        // A keypoint document has one class, so any id read maps to "points".
        if (keypoints_)
            return "points";
        for (const CarriedCategory& category : file_.categories)
            if (category.idJson == idJson)
                return category.name;
        // An id that no category has gives no class, which never equals a ring's class, so
        // writeCarried rewrites it.
        return std::nullopt;
    }

    const Workspace& ws_;
    const CarriedDocument& file_;
    const std::vector<std::optional<ImageSize>>& sizes_;
    const InstanceKeypoints* keypoints_;
    JsonWriter w_;
    std::vector<std::string> imageIds_;                // by image index, as JSON
    std::map<std::string, std::string> categoryIds_;  // by class, as JSON
    std::vector<std::string> newClasses_;              // the classes no category of the file names
};

}  // namespace

// Keeps the file's keypoint names in order and appends each point class not yet listed, so a
// repeated class appears once. File names ["nose", "eye"] with classes ["eye", "ear"] give
// ["nose", "eye", "ear"].
std::vector<std::string> carriedKeypointNames(const CarriedDocument& file, const std::vector<std::string>& classesPoints)
{
    std::vector<std::string> names = file.keypointNames;
    for (const std::string& classe : classesPoints)
        if (std::find(names.begin(), names.end(), classe) == names.end())
            names.push_back(classe);
    return names;
}

// sizes has one entry per workspace image, and an image without one is left out together with all
// of its annotations. A non-null keypoints selects the keypoint form and supplies the keypoints
// for each image and polygon index.
std::string carriedCocoDocument(const Workspace& ws, const CarriedDocument& file,
                                const std::vector<std::optional<ImageSize>>& sizes, const InstanceKeypoints* keypoints)
{
    return CarriedCocoWriter(ws, file, sizes, keypoints).document();
}

}  // namespace tracewell
