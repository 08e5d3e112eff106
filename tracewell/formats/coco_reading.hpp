#pragma once
// What the two COCO imports read the same way: segmentations, the image table and the common
// members of an annotation. Ids are compared by their text form, so 1, 1.0 and "1" are one id.

#include "formats/image_names.hpp"
#include "model/annotations.hpp"

#include <rapidjson/document.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tracewell {

// The polygon of a "segmentation" value: every (x, y) pair of its first ring, rounded half to even;
// the last pair is dropped only when it repeats the first, as our own export closes the ring and
// other tools do not. Fewer than 4 numbers give no vertex. Throws JsonFormatError on a ring that is
// not an array or a number that does not read as a decimal number.
tpolygon COCOtoPolygon(const rapidjson::Value& arr, const std::string& classe_);

// Calls `each` on every element of every root member named `name`, which must be an array.
void forEachElementOf(const rapidjson::Value& root, std::string_view name,
                      const std::function<void(const rapidjson::Value& element)>& each);

// The "images" of a COCO file matched to the open folder. An image object lacking "id" or
// "file_name" is ignored; of equal ids the first counts.
class CocoImageIds {
public:
    CocoImageIds(const rapidjson::Value& root, const ImageNames& names);

    // The open image an "image_id" value names, or -1.
    int32_t imageIndexOf(const rapidjson::Value& imageId) const;

private:
    std::unordered_map<std::string, int32_t> imageOfId_;
};

// One annotation as read.
struct CocoAnnotation {
    int32_t image = -1;
    bool notCrowd = false;             // "iscrowd" reads 0
    std::optional<std::string> classe;  // known once a category names it
    std::optional<tpolygon> polygon;
    bool polygonClassed = false;

    // A class found after the segmentation still reaches its polygon, whatever the member order.
    void setClass(const std::string& name);

    // An annotation we import: of an open image, not a crowd, with a polygon of known class.
    bool importable() const { return image >= 0 && notCrowd && polygon && !polygon->points.empty() && polygonClassed; }
};

// Reads the members of one annotation in their order: "image_id", "iscrowd" and "segmentation" (when
// an array); `other` sees every other member. Nothing when "image_id" names no open image: the
// members after it are then not read.
std::optional<CocoAnnotation> readCocoAnnotation(
    const rapidjson::Value& annotation, const CocoImageIds& images, std::optional<std::string> knownClass,
    const std::function<void(std::string_view name, const rapidjson::Value& value, CocoAnnotation& read)>& other);

}  // namespace tracewell
