#pragma once
// What the two COCO imports read the same way: segmentations, the image table and the common
// members of an annotation. Ids are compared by their text form, so 1, 1.0 and "1" are one id.

#include "formats/common/image_names.hpp"
#include "formats/common/import_report.hpp"
#include "model/annotations.hpp"

#include <rapidjson/document.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tracewell {

// The polygon of one ring of a "segmentation": every (x, y) pair, rounded half to even; the last
// pair is dropped only when it repeats the first, as our own export closes the ring and other
// tools do not. Fewer than 4 numbers give no vertex. Throws JsonFormatError on a ring that is not
// an array or a number that does not read as a decimal number.
tpolygon polygonOfRing(const rapidjson::Value& ring, const std::string& classe_);

// The polygon of the first ring of a "segmentation" value (no vertex when it has no ring).
tpolygon COCOtoPolygon(const rapidjson::Value& arr, const std::string& classe_);

// Calls `each` on every element of every root member named `name`, which must be an array.
void forEachElementOf(const rapidjson::Value& root, std::string_view name,
                      const std::function<void(const rapidjson::Value& element)>& each);

// The open image a "file_name" names, or -1: the image named exactly so, or else the one named by
// what follows its last "/" or "\" (converters write "JPEGImages/x.jpg").
int32_t cocoImageIndex(const ImageNames& names, std::string_view fileName);

// The "images" of a COCO file matched to the open folder. An image object lacking "id" or
// "file_name" is ignored; of equal ids the first counts. The "file_name" is matched by cocoImageIndex.
class CocoImageIds {
public:
    CocoImageIds(const rapidjson::Value& root, const ImageNames& names);

    // The open image an "image_id" value names, or -1.
    int32_t imageIndexOf(const rapidjson::Value& imageId) const;
    // The file name an "image_id" value gives, or "id <text>" when no image object has that id.
    std::string fileNameOf(const rapidjson::Value& imageId) const;

private:
    struct Image {
        int32_t index;
        std::string fileName;
    };
    std::unordered_map<std::string, Image> imageOfId_;
};

// One annotation as read.
struct CocoAnnotation {
    int32_t image = -1;
    std::optional<std::string> iscrowd;          // the text form of "iscrowd"
    std::optional<std::string> classe;           // known once a category names it
    const rapidjson::Value* segmentation = nullptr;
    std::optional<std::string> polygonClass;     // the class when the segmentation was read, or the first after

    // A class found after the segmentation still reaches its polygon, whatever the member order.
    void setClass(const std::string& name);

    // A run-length mask is an object where a polygon's rings are an array.
    bool isMask() const { return segmentation && segmentation->IsObject(); }
    bool isCrowd() const { return iscrowd && *iscrowd != "0"; }

    // Why the annotation of an open image is not imported (no "iscrowd", no polygon or mask, no
    // known class), or nothing when it is. Crowd annotations come in as any other.
    std::optional<LeftOut> leftOutReason() const;
    // The polygons of its rings in order, or of the outlines of its mask (maskOutlines), each with
    // the annotation's class; call once leftOutReason() is nothing. Throws JsonFormatError on a
    // malformed ring or mask.
    std::vector<tpolygon> rings() const;
};

// Reads the members of one annotation in their order: "image_id", "iscrowd" and "segmentation";
// `other` sees every other member. When "image_id" names no open image the members after it are
// not read, and the annotation is counted in `report` under the file name of its image; so is one
// without "image_id".
std::optional<CocoAnnotation> readCocoAnnotation(
    const rapidjson::Value& annotation, const CocoImageIds& images, std::optional<std::string> knownClass,
    ImportReport& report,
    const std::function<void(std::string_view name, const rapidjson::Value& value, CocoAnnotation& read)>& other);

}  // namespace tracewell
