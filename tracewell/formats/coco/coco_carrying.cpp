/*
 * Keeps what a COCO file holds besides its shapes as records of compact JSON text, to be written
 * back later. carryCocoRoot records the root's members in order and, through the helpers, the
 * categories and the image objects of the open images. The annotation functions keep each
 * annotation either as the owner of the rings it brought in or as a whole object of its image.
 * Each whole-number id raises the document's largest category, image or annotation id.
 */
#include "formats/coco/coco_carrying.hpp"

#include "formats/coco/coco_reading.hpp"
#include "formats/json/compact_json.hpp"
#include "formats/json/json_reader.hpp"
#include "model/default_class.hpp"

#include <algorithm>

namespace tracewell {

namespace {

using rapidjson::Value;

// The largest of `last` and the value when it is a whole number.
void noteId(const Value* id, int64_t& last)
{
    // A string id, a fractional id or no id leaves `last` unchanged.
    if (id && id->IsInt64())
        last = std::max(last, id->GetInt64());
}

// An absent value gives the empty string, as for an annotation without "id".
std::string jsonOf(const Value* value)
{
    return value ? compactJson(*value) : std::string();
}

void carryCategories(const Value& categories, CarriedDocument& document)
{
    if (!categories.IsArray())
        return;
    for (const Value& category : categories.GetArray()) {
        if (!category.IsObject())
            continue;
        const Value* id = findMember(category, "id");
        const Value* name = findMember(category, "name");
        noteId(id, document.lastCategoryId);
        // A category without "name" gets an empty name, yet its id and whole object are still
        // kept.
        document.categories.push_back({jsonOf(id), name ? classOrDefault(textForm(*name)) : std::string(), compactJson(category)});
        // Only the first object category gives keypoint names: once a second one is kept, this
        // skips.
        if (document.categories.size() > 1)
            continue;
        if (const Value* names = findMember(category, "keypoints"); names && names->IsArray())
            for (const Value& keypoint : names->GetArray())
                document.keypointNames.push_back(classOrDefault(textForm(keypoint)));
    }
}

void carryImages(const Value& images, const std::vector<std::string>& open, CarriedDocument& document)
{
    if (!images.IsArray())
        return;
    const ImageNames names(open);
    // The 1-based place in the array, counted over every element, including skipped ones.
    std::size_t order = 0;
    for (const Value& image : images.GetArray()) {
        ++order;
        if (!image.IsObject())
            continue;
        const Value* id = findMember(image, "id");
        const Value* fileName = findMember(image, "file_name");
        noteId(id, document.lastImageId);
        if (!id || !fileName)
            continue;
        const int32_t index = cocoImageIndex(names, textForm(*fileName));
        // Keyed by the open image's name, so a second object naming the same image does not
        // replace the first.
        if (index >= 0)
            document.images.try_emplace(open[static_cast<std::size_t>(index)],
                                        CarriedObject{order, compactJson(*id), compactJson(image)});
    }
}

}  // namespace

void carryCocoRoot(const Value& root, const std::vector<std::string>& images, CarriedDocument& document)
{
    for (const auto& member : root.GetObject()) {
        const std::string_view name = nameOf(member);
        const bool written = name == "categories" || name == "images" || name == "annotations";
        // The three written members keep only their place here; their values come from the records
        // filled below.
        document.members.push_back({std::string(name), written ? std::string() : compactJson(member.value)});
        // A later member of the same name is read only when an earlier one left nothing, for
        // instance because it was no array.
        if (name == "categories" && document.categories.empty())
            carryCategories(member.value, document);
        else if (name == "images" && document.images.empty())
            carryImages(member.value, images, document);
    }
}

std::shared_ptr<CarriedShape> carryCocoAnnotation(const Value& annotation, std::size_t order,
                                                  const std::shared_ptr<const CarriedDocument>& document)
{
    auto carried = std::make_shared<CarriedShape>();
    carried->order = order;
    carried->document = document;
    for (const auto& member : annotation.GetObject())
        carried->members.push_back({std::string(nameOf(member)), compactJson(member.value)});
    return carried;
}

void carryOtherCocoAnnotation(const Value& annotation, std::size_t order, const std::string& image,
                              CarriedDocument& document)
{
    document.otherAnnotations.emplace(image, CarriedObject{order, jsonOf(findMember(annotation, "id")), compactJson(annotation)});
}

void noteCocoAnnotationId(const Value& annotation, CarriedDocument& document)
{
    if (annotation.IsObject())
        noteId(findMember(annotation, "id"), document.lastAnnotationId);
}

}  // namespace tracewell
