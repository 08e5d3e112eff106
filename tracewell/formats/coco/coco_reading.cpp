/*
 * Reads what both COCO imports share: the image table keyed by the text form of each id, the
 * common annotation members, and the polygons of a segmentation, whether rings of numbers or a
 * run-length mask. A CocoImageIds is built once from the root; readCocoAnnotation then walks each
 * annotation's members in order, resolves "image_id" through it and hands any other member to the
 * caller's callback. The CocoAnnotation it returns keeps a pointer into the parsed document, so
 * the document must outlive it, and leftOutReason() decides whether rings() may be called.
 */
#include "formats/coco/coco_reading.hpp"

#include "formats/coco_rle/run_length_mask.hpp"
#include "formats/json/json_reader.hpp"
#include "geometry/polygon_geometry.hpp"

namespace tracewell {

namespace {

std::string_view afterLastSeparator(std::string_view name)
{
    // Either separator counts, so "a/b\\c.jpg" gives "c.jpg"; with no separator the name is
    // returned whole.
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

}  // namespace

int32_t cocoImageIndex(const ImageNames& names, std::string_view fileName)
{
    const int32_t index = names.indexOf(fileName);
    // The exact name wins: "JPEGImages/x.jpg" is first looked up as written, and only on a miss as
    // "x.jpg".
    return index >= 0 ? index : names.indexOf(afterLastSeparator(fileName));
}

tpolygon polygonOfRing(const rapidjson::Value& ring, const std::string& classe_)
{
    tpolygon polygon{{}, classe_};
    const auto& numbers = asArray(ring, "a \"segmentation\" ring").GetArray();
    // Fewer than 4 numbers cannot make two vertices, so such a ring gives a polygon of no vertex
    // rather than an error.
    if (numbers.Size() < 4)
        return polygon;
    polygon.points.reserve(numbers.Size() / 2);
    // k + 1 < Size stops before an odd trailing number, so [1,2,3,4,5] gives (1,2) and (3,4), and
    // the 5 is ignored.
    for (rapidjson::SizeType k = 0; k + 1 < numbers.Size(); k += 2)
        polygon.points.push_back({decimalNumberOf(numbers[k], "a \"segmentation\" coordinate"),
                                  decimalNumberOf(numbers[k + 1], "a \"segmentation\" coordinate")});
    dropClosingVertex(polygon.points);
    return polygon;
}

tpolygon COCOtoPolygon(const rapidjson::Value& arr, const std::string& classe_)
{
    if (arr.Empty())
        return {{}, classe_};
    return polygonOfRing(arr[0], classe_);
}

void forEachElementOf(const rapidjson::Value& root, std::string_view name,
                      const std::function<void(const rapidjson::Value& element)>& each)
{
    // Every member with that name is visited, so a root holding "images" twice yields the elements
    // of both arrays in order.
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
        if (!id || !fileName)
            return;
        std::string name = textForm(*fileName);
        const int32_t index = cocoImageIndex(names, name);
        // emplace leaves an existing entry alone, so of two images with id 7 the first keeps the
        // id; the stored index is -1 when no open image matches, and imageIndexOf returns it as
        // is.
        imageOfId_.emplace(textForm(*id), Image{index, std::move(name)});
    });
}

int32_t CocoImageIds::imageIndexOf(const rapidjson::Value& imageId) const
{
    const auto found = imageOfId_.find(textForm(imageId));
    return found == imageOfId_.end() ? -1 : found->second.index;
}

std::string CocoImageIds::fileNameOf(const rapidjson::Value& imageId) const
{
    const auto found = imageOfId_.find(textForm(imageId));
    // The "id " prefix lets the report name an image that the table does not know.
    return found == imageOfId_.end() ? "id " + textForm(imageId) : found->second.fileName;
}

void CocoAnnotation::setClass(const std::string& name)
{
    classe = name;
    // Only the first class after the segmentation reaches polygonClass; a class already set when
    // the segmentation was read is not replaced.
    if (segmentation && !polygonClass)
        polygonClass = name;
}

std::optional<LeftOut> CocoAnnotation::leftOutReason() const
{
    if (!iscrowd)
        return LeftOut::NoCrowdFlag;
    // Refuses a missing segmentation, one that is neither an object nor an array, and an empty
    // array; a mask object passes here and is only checked when rings() reads it.
    if (!segmentation || !(isMask() || segmentation->IsArray()) || (segmentation->IsArray() && segmentation->Empty()))
        return LeftOut::NoSegmentation;
    if (!polygonClass)
        return LeftOut::NoCategory;
    return std::nullopt;
}

std::vector<tpolygon> CocoAnnotation::rings() const
{
    std::vector<tpolygon> polygons;
    if (isMask()) {
        // readRunLengthMask throws on a malformed mask, so a bad mask stops the import rather than
        // giving no polygon.
        for (std::vector<TPoint>& outline : maskOutlines(readRunLengthMask(*segmentation)))
            polygons.push_back({std::move(outline), *polygonClass});
        return polygons;
    }
    for (const rapidjson::Value& ring : segmentation->GetArray())
        polygons.push_back(polygonOfRing(ring, *polygonClass));
    return polygons;
}

std::optional<CocoAnnotation> readCocoAnnotation(
    const rapidjson::Value& annotation, const CocoImageIds& images, std::optional<std::string> knownClass,
    ImportReport& report,
    const std::function<void(std::string_view name, const rapidjson::Value& value, CocoAnnotation& read)>& other)
{
    CocoAnnotation read;
    read.classe = std::move(knownClass);
    for (const auto& member : asObject(annotation, "an annotation").GetObject()) {
        const std::string_view name = nameOf(member);
        if (name == "image_id") {
            read.image = images.imageIndexOf(member.value);
            // Returning here leaves the later members unread; the report counts the annotation
            // under its image's file name.
            if (read.image < 0) {
                report.leaveOutImage(images.fileNameOf(member.value));
                return std::nullopt;
            }
        } else if (name == "iscrowd") {
            read.iscrowd = textForm(member.value);
        } else if (name == "segmentation") {
            read.segmentation = &member.value;
            // This is the class known at this point; setClass fills it later when the category
            // comes after the segmentation.
            read.polygonClass = read.classe;
        } else {
            other(name, member.value, read);
        }
    }
    if (read.image < 0) {  // no "image_id" at all
        report.leaveOut(LeftOut::ImageNotInFolder);
        return std::nullopt;
    }
    return read;
}

}  // namespace tracewell
