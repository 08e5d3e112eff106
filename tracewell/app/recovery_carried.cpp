/*
 * Serialises the workspace's carried records into one JSON value and reads them back.
 * CarriedWriter goes through the points, rectangles and polygons of every image. The first time it
 * meets a shape record or a document pointer, it gives that record a place in a table, so a shared
 * record is written once and referred to by its index. After the tables come the LabelMe files,
 * the coco and via document places, and the list of shape places for each image. Reading runs the
 * other way: documents first, then shapes that name documents by place, then the files. Last, the
 * per-image places are laid onto shapes that were already rebuilt, which must match them in count
 * and order.
 */
#include "app/recovery_carried.hpp"

#include "formats/common/image_names.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/json/json_writer.hpp"
#include "model/carried_fields.hpp"

#include <map>
#include <memory>

namespace tracewell {

namespace {

using rapidjson::Value;

// Writing: every record once, in a table; shapes and the workspace name them by their place there.
class CarriedWriter {
public:
    // Keeps a reference, so `ws` must stay alive while json() runs.
    explicit CarriedWriter(const Workspace& ws) : ws_(ws) {}

    // The image lists go into a writer of their own first, because that pass fills shapes_ and
    // documents_ through shapeIndex. Only after it are the tables complete, so they can be written
    // ahead of the images and the images spliced in last.
    std::string json()
    {
        // These are indexed before any shape, so they take the first places: coco 0 and via 1, or
        // both 0 when they are the same pointer, since documentIndex reuses a known pointer.
        const int64_t coco = documentIndex(ws_.cocoFile);
        const int64_t via = documentIndex(ws_.viaFile);
        bool anyShape = false;
        JsonWriter images;
        images.beginObject();
        for (std::size_t i = 0; i < ws_.images.size(); ++i)
            anyShape |= writeImage(images, i);
        images.endObject();
        // Nothing carried at all: the empty string tells the caller to leave the member out.
        if (!anyShape && ws_.labelMeFiles.empty() && coco < 0 && via < 0)
            return {};

        w_.beginObject();
        w_.key("documents");
        w_.beginArray();
        // Only documents already registered are here, since every shape was registered during the
        // image pass and shapeIndex registers each shape's document with it.
        for (const CarriedDocument* document : documents_)
            writeDocument(*document);
        w_.endArray();
        w_.key("shapes");
        w_.beginArray();
        // writeShape's documentIndex call only finds existing entries, so documents_ does not grow
        // while it is iterated above.
        for (const CarriedShape* shape : shapes_)
            writeShape(*shape);
        w_.endArray();
        w_.key("labelMe");
        w_.beginObject();
        // LabelMe files are written in place under their image's name, not through the document
        // table.
        for (const auto& [image, file] : ws_.labelMeFiles) {
            w_.key(image);
            writeFile(*file);
        }
        w_.endObject();
        w_.key("coco");
        // -1 when the workspace has no such document; the reader's indexed() turns -1 back into a
        // null pointer.
        w_.integer(coco);
        w_.key("via");
        w_.integer(via);
        w_.key("images");
        // takeLine hands over the finished object text; raw() puts it in as already formed JSON.
        std::string list = images.takeLine();
        list.resize(list.size() - 2);  // the line's CR LF
        w_.raw(list);
        w_.endObject();
        std::string line = w_.takeLine();
        line.resize(line.size() - 2);
        return line;
    }

private:
    // A new pointer gets the next place, documents_.size(); a known one keeps its first. For
    // example, A gets 0, B gets 1, and A again gets 0. documents_[documentOf_[p]] == p holds
    // throughout.
    int64_t documentIndex(const std::shared_ptr<const CarriedDocument>& document)
    {
        if (!document)
            return -1;
        const auto [at, added] = documentOf_.try_emplace(document.get(), documents_.size());
        if (added)
            documents_.push_back(document.get());
        return static_cast<int64_t>(at->second);
    }

    // Registering a shape also registers its document, so every document a shape refers to is in
    // documents_ before anything is written.
    int64_t shapeIndex(const std::shared_ptr<const CarriedShape>& shape)
    {
        if (!shape)
            return -1;
        const auto [at, added] = shapeOf_.try_emplace(shape.get(), shapes_.size());
        if (added) {
            shapes_.push_back(shape.get());
            documentIndex(shape->document);
        }
        return static_cast<int64_t>(at->second);
    }

    // The records of image i's shapes in the recovery file's order; false when it has none.
    bool writeImage(JsonWriter& w, std::size_t i)
    {
        // One entry per shape, with -1 for a shape with no record, so the reader's attach() can
        // match the lists to the shapes one for one.
        std::vector<int64_t> points, rectangles, polygons;
        bool any = false;
        for (const tpoint_& p : ws_.pointsImages[i].points)
            any |= (points.emplace_back(shapeIndex(p.carried)) >= 0);
        for (const trectangle& r : ws_.rectangles[i].rectangles)
            any |= (rectangles.emplace_back(shapeIndex(r.carried)) >= 0);
        for (const tpolygon& p : ws_.imagesContent[i].polygones)
            any |= (polygons.emplace_back(shapeIndex(p.carried)) >= 0);
        if (!any)
            return false;
        // Keyed by the image's file name, which the reader resolves through ImageNames.
        w.key(ws_.images[i]);
        w.beginObject();
        // All three lists are written, even when empty, because the reader's member() requires
        // each of them.
        for (const auto& [name, list] : {std::pair{"points", &points}, {"rectangles", &rectangles}, {"polygons", &polygons}}) {
            w.key(name);
            w.beginArray();
            for (const int64_t index : *list)
                w.integer(index);
            w.endArray();
        }
        w.endObject();
        return true;
    }

    // Each member is written as a two-text pair [key, json]; members() reads back exactly two
    // parts.
    void writeMembers(const std::vector<CarriedMember>& members)
    {
        w_.beginArray();
        for (const CarriedMember& member : members)
            writeStrings({member.key, member.json});
        w_.endArray();
    }

    void writeStrings(std::initializer_list<std::string_view> texts)
    {
        w_.beginArray();
        for (const std::string_view text : texts)
            w_.string(text);
        w_.endArray();
    }

    // A flat list x0, y0, x1, y1, …; points() rejects an odd count of numbers.
    void writePoints(const std::vector<TPoint>& points)
    {
        w_.beginArray();
        for (const TPoint& p : points) {
            w_.coordinate(p.X);
            w_.coordinate(p.Y);
        }
        w_.endArray();
    }

    void writeShape(const CarriedShape& shape)
    {
        w_.beginObject();
        w_.key("order");
        // The reader passes this through textForm and count(), so it must read as a non-negative
        // integer.
        w_.integer(static_cast<int64_t>(shape.order));
        w_.key("members");
        writeMembers(shape.members);
        w_.key("geometry");
        writePoints(shape.geometry);
        w_.key("pointsJson");
        w_.string(shape.pointsJson);
        w_.key("rings");
        w_.beginArray();
        for (const auto& ring : shape.rings)
            writePoints(ring);
        w_.endArray();
        w_.key("keypoints");
        w_.beginArray();
        // A missing keypoint is written as null to hold its slot, so the keypoints after it keep
        // their index. A present one becomes a one-point list, and the reader requires exactly one
        // position.
        for (std::size_t t = 0; t < shape.keypoints.size(); ++t) {
            if (shape.keypoints[t])
                writePoints({*shape.keypoints[t]});
            else
                w_.null();
        }
        w_.endArray();
        w_.key("hidden");
        w_.beginArray();
        for (const bool hidden : shape.hidden)
            w_.integer(hidden ? 1 : 0);
        w_.endArray();
        w_.key("document");
        w_.integer(documentIndex(shape.document));
        w_.key("classe");
        w_.string(shape.classe);
        w_.key("classKey");
        w_.string(shape.classKey);
        w_.endObject();
    }

    // Each otherShapes entry is the order as decimal text and its JSON text; the reader parses
    // that order with count().
    void writeFile(const CarriedFile& file)
    {
        w_.beginObject();
        w_.key("members");
        writeMembers(file.members);
        w_.key("otherShapes");
        w_.beginArray();
        for (const auto& [order, json] : file.otherShapes)
            writeStrings({std::to_string(order), json});
        w_.endArray();
        w_.key("regionKeys");
        w_.beginArray();
        for (const std::string& key : file.regionKeys)
            w_.string(key);
        w_.endArray();
        w_.endObject();
    }

    // Exactly four texts, image, order, id and JSON, which objects() reads back with texts(entry,
    // 4).
    void writeObjects(const std::string& image, const CarriedObject& object)
    {
        writeStrings({image, std::to_string(object.order), object.idJson, object.json});
    }

    void writeDocument(const CarriedDocument& document)
    {
        w_.beginObject();
        w_.key("members");
        writeMembers(document.members);
        w_.key("categories");
        w_.beginArray();
        for (const CarriedCategory& category : document.categories)
            writeStrings({category.idJson, category.name, category.json});
        w_.endArray();
        w_.key("keypointNames");
        w_.beginArray();
        for (const std::string& name : document.keypointNames)
            w_.string(name);
        w_.endArray();
        w_.key("images");
        w_.beginArray();
        for (const auto& [image, object] : document.images)
            writeObjects(image, object);
        w_.endArray();
        w_.key("otherAnnotations");
        w_.beginArray();
        for (const auto& [image, object] : document.otherAnnotations)
            writeObjects(image, object);
        w_.endArray();
        // A fixed order (image, annotation, category) that document() reads back by position,
        // requiring exactly three values.
        w_.key("lastIds");
        w_.beginArray();
        w_.integer(document.lastImageId);
        w_.integer(document.lastAnnotationId);
        w_.integer(document.lastCategoryId);
        w_.endArray();
        w_.key("entries");
        w_.beginArray();
        for (const CarriedEntry& entry : document.entries)
            writeStrings({entry.key, entry.json, entry.image});
        w_.endArray();
        w_.key("entryOf");
        w_.beginObject();
        for (const auto& [image, file] : document.entryOf) {
            w_.key(image);
            writeFile(file);
        }
        w_.endObject();
        w_.key("entriesMember");
        w_.string(document.entriesMember);
        w_.endObject();
    }

    // Pointers are borrowed from the workspace's shared_ptrs; each map and its vector hold the
    // same pointers, with the vector giving the written order.
    const Workspace& ws_;
    JsonWriter w_;
    std::map<const CarriedDocument*, std::size_t> documentOf_;
    std::vector<const CarriedDocument*> documents_;
    std::map<const CarriedShape*, std::size_t> shapeOf_;
    std::vector<const CarriedShape*> shapes_;
};

// Reading.

std::string text(const Value& value, std::string_view what)
{
    // A non-string throws with `what` in the message. The copy uses the stored length, so the
    // whole string is kept.
    if (!value.IsString())
        throw JsonFormatError(std::string(what) + " is not a text");
    return {value.GetString(), value.GetStringLength()};
}

// `object` must be a JSON object and hold `name`; otherwise JsonFormatError names the missing
// member.
const Value& member(const Value& object, std::string_view name)
{
    const Value* found = findMember(asObject(object, "a carried record"), name);
    if (!found)
        throw JsonFormatError("a carried record lacks \"" + std::string(name) + "\"");
    return *found;
}

// A text that is not a decimal integer, or is negative, throws: "12" gives 12 and "-1" throws.
std::size_t count(const std::string& number)
{
    const auto value = decimalInteger(number);
    if (!value || *value < 0)
        throw JsonFormatError("a carried place is not a count");
    return static_cast<std::size_t>(*value);
}

// The `size` texts of an array of texts.
std::vector<std::string> texts(const Value& value, std::size_t size)
{
    // The part count must match exactly. A member pair with three parts, for example, throws and
    // reports "3 parts".
    const auto& array = asArray(value, "a carried entry").GetArray();
    if (array.Size() != size)
        throw JsonFormatError("a carried entry has " + std::to_string(array.Size()) + " parts");
    std::vector<std::string> read;
    for (const Value& part : array)
        read.push_back(text(part, "a carried entry's part"));
    return read;
}

std::vector<CarriedMember> members(const Value& value)
{
    std::vector<CarriedMember> read;
    for (const Value& entry : asArray(value, "carried members").GetArray()) {
        auto parts = texts(entry, 2);
        read.push_back({std::move(parts[0]), std::move(parts[1])});
    }
    return read;
}

std::vector<TPoint> points(const Value& value)
{
    const auto& numbers = asArray(value, "carried points").GetArray();
    // [1, 2, 3, 4] gives (1, 2) and (3, 4); [1, 2, 3] throws.
    if (numbers.Size() % 2 != 0)
        throw JsonFormatError("carried points have an odd count of numbers");
    std::vector<TPoint> read;
    for (rapidjson::SizeType k = 0; k < numbers.Size(); k += 2)
        read.push_back({decimalNumberOf(numbers[k], "a carried coordinate"), decimalNumberOf(numbers[k + 1], "a carried coordinate")});
    return read;
}

std::vector<std::string> strings(const Value& value)
{
    std::vector<std::string> read;
    for (const Value& entry : asArray(value, "carried texts").GetArray())
        read.push_back(text(entry, "a carried text"));
    return read;
}

// Mirrors writeFile; each otherShapes order goes through count(), so it must be a non-negative
// decimal text.
CarriedFile file(const Value& value)
{
    CarriedFile read;
    read.members = members(member(value, "members"));
    for (const Value& shape : asArray(member(value, "otherShapes"), "\"otherShapes\"").GetArray()) {
        auto parts = texts(shape, 2);
        read.otherShapes.emplace_back(count(parts[0]), std::move(parts[1]));
    }
    read.regionKeys = strings(member(value, "regionKeys"));
    return read;
}

template <typename Map>
void objects(const Value& value, Map& into)
{
    for (const Value& entry : asArray(value, "carried objects").GetArray()) {
        auto parts = texts(entry, 4);
        into.emplace(parts[0], CarriedObject{count(parts[1]), std::move(parts[2]), std::move(parts[3])});
    }
}

// Mirrors writeDocument member by member; a missing member or a wrong part count throws.
std::shared_ptr<CarriedDocument> document(const Value& value)
{
    auto read = std::make_shared<CarriedDocument>();
    read->members = members(member(value, "members"));
    for (const Value& category : asArray(member(value, "categories"), "\"categories\"").GetArray()) {
        auto parts = texts(category, 3);
        read->categories.push_back({std::move(parts[0]), std::move(parts[1]), std::move(parts[2])});
    }
    read->keypointNames = strings(member(value, "keypointNames"));
    objects(member(value, "images"), read->images);
    objects(member(value, "otherAnnotations"), read->otherAnnotations);
    const auto& ids = asArray(member(value, "lastIds"), "\"lastIds\"").GetArray();
    if (ids.Size() != 3)
        throw JsonFormatError("\"lastIds\" holds " + std::to_string(ids.Size()) + " numbers");
    // Pairs each target field with its fixed position in "lastIds".
    for (const auto& [id, index] : {std::pair{&read->lastImageId, 0u}, {&read->lastAnnotationId, 1u}, {&read->lastCategoryId, 2u}})
        *id = integerOf(ids[index], "a carried id");
    for (const Value& entry : asArray(member(value, "entries"), "\"entries\"").GetArray()) {
        auto parts = texts(entry, 3);
        read->entries.push_back({std::move(parts[0]), std::move(parts[1]), std::move(parts[2])});
    }
    for (const auto& entry : asObject(member(value, "entryOf"), "\"entryOf\"").GetObject())
        read->entryOf.emplace(std::string(nameOf(entry)), file(entry.value));
    read->entriesMember = text(member(value, "entriesMember"), "\"entriesMember\"");
    return read;
}

// -1 (or any negative) gives a null pointer; a place at or past the table's size throws. With two
// entries, 1 gives table[1], 2 throws and -1 gives null.
template <typename Table>
typename Table::value_type indexed(const Table& table, const Value& index)
{
    const int32_t at = integerOf(index, "a carried index");
    if (at < 0)
        return nullptr;
    if (static_cast<std::size_t>(at) >= table.size())
        throw JsonFormatError("a carried index is past its table");
    return table[static_cast<std::size_t>(at)];
}

// `documents` must already be read, because the shape names its document by place in that list.
std::shared_ptr<const CarriedShape> shape(const Value& value, const std::vector<std::shared_ptr<const CarriedDocument>>& documents)
{
    auto read = std::make_shared<CarriedShape>();
    read->order = count(textForm(member(value, "order")));
    read->members = members(member(value, "members"));
    read->geometry = points(member(value, "geometry"));
    read->pointsJson = text(member(value, "pointsJson"), "\"pointsJson\"");
    for (const Value& ring : asArray(member(value, "rings"), "\"rings\"").GetArray())
        read->rings.push_back(points(ring));
    for (const Value& keypoint : asArray(member(value, "keypoints"), "\"keypoints\"").GetArray()) {
        // An empty slot is kept, so keypoint positions line up with the written ones.
        if (keypoint.IsNull()) {
            read->keypoints.emplace_back();
            continue;
        }
        const std::vector<TPoint> at = points(keypoint);
        if (at.size() != 1)
            throw JsonFormatError("a carried keypoint is not one position");
        read->keypoints.emplace_back(at.front());
    }
    for (const Value& hidden : asArray(member(value, "hidden"), "\"hidden\"").GetArray())
        read->hidden.push_back(integerOf(hidden, "a carried flag") != 0);
    // A -1 here leaves the shape without a document.
    read->document = indexed(documents, member(value, "document"));
    read->classe = text(member(value, "classe"), "\"classe\"");
    read->classKey = text(member(value, "classKey"), "\"classKey\"");
    return read;
}

// Puts the records on the shapes of one kind of an image, in order.
template <typename Shape>
void attach(const Value& indices, std::vector<Shape>& shapes, const std::vector<std::shared_ptr<const CarriedShape>>& table)
{
    // Every shape of the kind is assigned, and a -1 entry sets its record to null. A count that
    // differs from the image's shapes throws.
    const auto& list = asArray(indices, "carried indices").GetArray();
    if (list.Size() != shapes.size())
        throw JsonFormatError("the carried records of an image do not match its shapes");
    for (rapidjson::SizeType k = 0; k < list.Size(); ++k)
        shapes[k].carried = indexed(table, list[k]);
}

}  // namespace

// A fresh writer per call, so the tables start empty each time.
std::string carriedFieldsJson(const Workspace& ws)
{
    return CarriedWriter(ws).json();
}

// The order is fixed: documents, then shapes (which refer to documents), then files and document
// places, and last the image places (which refer to shapes).
void readCarriedFields(const Value& value, const std::vector<std::string>& images, std::vector<ImageShapes>& shapes,
                       CarriedFiles& carried)
{
    std::vector<std::shared_ptr<const CarriedDocument>> documents;
    for (const Value& entry : asArray(member(value, "documents"), "\"documents\"").GetArray())
        documents.push_back(document(entry));
    std::vector<std::shared_ptr<const CarriedShape>> table;
    for (const Value& entry : asArray(member(value, "shapes"), "\"shapes\"").GetArray())
        table.push_back(shape(entry, documents));
    // `carried` is only assigned at the end, after every part has been read without a throw.
    CarriedFiles read;
    for (const auto& entry : asObject(member(value, "labelMe"), "\"labelMe\"").GetObject())
        read.labelMeFiles.emplace(std::string(nameOf(entry)), std::make_shared<CarriedFile>(file(entry.value)));
    read.cocoFile = indexed(documents, member(value, "coco"));
    read.viaFile = indexed(documents, member(value, "via"));
    const ImageNames names(images);
    for (const auto& entry : asObject(member(value, "images"), "\"images\"").GetObject()) {
        const int32_t i = names.indexOf(nameOf(entry));
        if (i < 0)
            continue;  // an image gone from the folder, as its shapes are
        // `i` indexes `images`, so `shapes` needs one entry per image of `images`.
        ImageShapes& image = shapes[static_cast<std::size_t>(i)];
        attach(member(entry.value, "points"), image.points.points, table);
        attach(member(entry.value, "rectangles"), image.rectangles.rectangles, table);
        attach(member(entry.value, "polygons"), image.polygons.polygones, table);
    }
    carried = std::move(read);
}

}  // namespace tracewell
