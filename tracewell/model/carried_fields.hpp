#pragma once
// What another tool's file holds that the workspace has no place for (LabelMe's group_id, flags,
// description, version, imageData, shapes of other types, keys of its own; COCO's ids, info,
// licenses, attributes, run-length masks), kept with the shape, the image or the folder it came
// with so that the same format writes it back as it was read.

#include "model/annotations.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tracewell {

// A member of a JSON object as read.
struct CarriedMember {
    std::string key;   // its name
    std::string json;  // its value as compact JSON; empty for a value the workspace holds
};

struct CarriedDocument;

// What a shape's object held, for the format it came from.
struct CarriedShape {
    std::size_t order = 0;               // its place among the shapes of its file
    std::vector<CarriedMember> members;  // every member, in the file's order
    std::vector<TPoint> geometry;        // the shape as it came in: while it is so, its points are written as read
    std::string pointsJson;              // its points as read
    // A COCO annotation: the polygons it came in as (its rings, or its mask's outlines), each as
    // read; every polygon of the annotation shares this record. While they are so, its
    // segmentation, bbox and area are written as read.
    std::vector<std::vector<TPoint>> rings;
    std::vector<std::optional<TPoint>> keypoints;  // a COCO instance's visible keypoints as read, by keypoint name
    std::vector<bool> hidden;                      // by keypoint name: whether it was labelled but hidden
    // The file of the whole folder it came with (COCO, VIA); none for a file of one image (LabelMe).
    std::shared_ptr<const CarriedDocument> document;
    std::string classe;    // VIA: the class it came in with; while it has it, its attributes are written as read
    std::string classKey;  // VIA: the region attribute that names its class; empty when none did
};

// What an image's file (LabelMe) or entry (VIA) held besides its shapes.
struct CarriedFile {
    std::vector<CarriedMember> members;                          // the root's members in order; "shapes" empty
    std::vector<std::pair<std::size_t, std::string>> otherShapes;  // shapes of kinds we cannot edit: place, JSON
    std::vector<std::string> regionKeys;  // VIA: the names of its regions by place, when they are an object's members
};

// A category of a COCO file as read.
struct CarriedCategory {
    std::string idJson;  // its "id"
    std::string name;    // its "name": the class it gives
    std::string json;    // the whole object
};

// An object of a COCO file's "images" or "annotations" as read.
struct CarriedObject {
    std::size_t order = 0;  // its place in its array
    std::string idJson;     // its "id"
    std::string json;       // the whole object
};

// An image entry of a VIA file.
struct CarriedEntry {
    std::string key;    // its member name
    std::string json;   // the entry as read; empty for an open image's
    std::string image;  // the open image it is of; empty for another
};

// A file that holds the shapes of the whole folder (COCO, VIA).
struct CarriedDocument {
    std::vector<CarriedMember> members;          // the root's members in order; those written from the work empty
    std::vector<CarriedCategory> categories;     // in the file's order
    std::vector<std::string> keypointNames;      // the first category's "keypoints"
    std::map<std::string, CarriedObject> images;  // by open image name
    // By open image name: the annotations that brought no shape in (a box alone, an unknown
    // category, a duplicate), kept in their places.
    std::multimap<std::string, CarriedObject> otherAnnotations;
    // The largest whole ids of the file: what is made here is numbered after them.
    int64_t lastImageId = 0;
    int64_t lastAnnotationId = 0;
    int64_t lastCategoryId = 0;
    // VIA: the image entries in the file's order, each as read but those of open images, whose
    // members and regions we cannot edit are in `entryOf` (its "regions" member holds "[]" or "{}",
    // the form to write the work in).
    std::vector<CarriedEntry> entries;
    std::map<std::string, CarriedFile> entryOf;  // by open image name
    std::string entriesMember;  // the root member that holds the entries (a VIA project's); empty: the root
};

}  // namespace tracewell
