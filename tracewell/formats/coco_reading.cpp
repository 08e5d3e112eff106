/*
 * Reads the parts the COCO imports share: the first ring of a segmentation as a polygon rounded
 * half to even, the "images" table keyed by the text form of each id, and the common members of an
 * annotation. readCocoAnnotation walks the members in order, resolves "image_id" through
 * CocoImageIds and passes the rest to a callback, which may call setClass.
 */
#include "formats/coco_reading.hpp"

#include "formats/json_reader.hpp"
#include "geometry/polygon_geometry.hpp"
#include "geometry/rounding.hpp"

namespace tracewell {

tpolygon COCOtoPolygon(const rapidjson::Value& arr, const std::string& classe_)
{
    tpolygon polygon{{}, classe_};
    // An empty segmentation, or a first ring of fewer than 4 numbers, gives a polygon with no
    // vertex, and importable() refuses it.
    if (arr.Empty())
        return polygon;
    const auto& ring = asArray(arr[0], "a \"segmentation\" ring").GetArray();
    if (ring.Size() < 4)
        return polygon;
    polygon.points.reserve(ring.Size() / 2);
    // An odd last number is ignored, as no y follows it.
    for (rapidjson::SizeType k = 0; k + 1 < ring.Size(); k += 2)
        polygon.points.push_back({roundHalfEven(decimalNumberOf(ring[k], "a \"segmentation\" coordinate")),
                                  roundHalfEven(decimalNumberOf(ring[k + 1], "a \"segmentation\" coordinate"))});
    dropClosingVertex(polygon.points);
    return polygon;
}

void forEachElementOf(const rapidjson::Value& root, std::string_view name,
                      const std::function<void(const rapidjson::Value& element)>& each)
{
    for (const auto& member : root.GetObject())
        if (nameOf(member) == name)
            for (const auto& element : asArray(member.value, "\"" + std::string(name) + "\"").GetArray())
                each(element);
}

CocoImageIds::CocoImageIds(const rapidjson::Value& root, const ImageNames& names)
{
    forEachElementOf(root, "images", [&](const rapidjson::Value& image) {
        const rapidjson::Value* id = findMember(asObject(image, "an image"), "id");
        const rapidjson::Value* fileName = findMember(image, "file_name");
        if (id && fileName)
            imageOfId_.emplace(textForm(*id), names.indexOf(textForm(*fileName)));
    });
}

int32_t CocoImageIds::imageIndexOf(const rapidjson::Value& imageId) const
{
    const auto found = imageOfId_.find(textForm(imageId));
    return found == imageOfId_.end() ? -1 : found->second;
}

void CocoAnnotation::setClass(const std::string& name)
{
    classe = name;
    // polygonClassed keeps a later category from overwriting a class the polygon already has.
    if (polygon && !polygonClassed) {
        polygon->classe = name;
        polygonClassed = true;
    }
}

std::optional<CocoAnnotation> readCocoAnnotation(
    const rapidjson::Value& annotation, const CocoImageIds& images, std::optional<std::string> knownClass,
    const std::function<void(std::string_view name, const rapidjson::Value& value, CocoAnnotation& read)>& other)
{
    CocoAnnotation read;
    read.classe = std::move(knownClass);
    for (const auto& member : asObject(annotation, "an annotation").GetObject()) {
        const std::string_view name = nameOf(member);
        if (name == "image_id") {
            read.image = images.imageIndexOf(member.value);
            if (read.image < 0)
                return std::nullopt;
        } else if (name == "iscrowd") {
            // A missing "iscrowd" leaves notCrowd false, so the annotation is not importable.
            read.notCrowd = textForm(member.value) == "0";
        } else if (name == "segmentation") {
            // A segmentation that is not an array, such as a run-length mask object, leaves
            // polygon empty.
            if (member.value.IsArray()) {
                // Without a known class yet, the polygon gets an empty class until setClass names
                // it.
                read.polygon = COCOtoPolygon(member.value, read.classe.value_or(std::string()));
                read.polygonClassed = read.classe.has_value();
            }
        } else {
            other(name, member.value, read);
        }
    }
    return read;
}

}  // namespace tracewell
