#pragma once
// What a COCO file holds besides the shapes it gives the workspace: the root's members (info,
// licenses, ...), the categories, the image objects, and each annotation's members, kept to be
// written back as they were read (coco_carried_export).

#include "model/carried_fields.hpp"

#include <rapidjson/document.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tracewell {

// Fills `document` from the root of a COCO file (its "annotations" aside): the members in order, the
// categories, the first category's keypoint names, and the image objects of the open images.
void carryCocoRoot(const rapidjson::Value& root, const std::vector<std::string>& images, CarriedDocument& document);

// The record of one annotation that brought shapes in: its members as read, at place `order` of the
// file, its rings to be added as they come in.
std::shared_ptr<CarriedShape> carryCocoAnnotation(const rapidjson::Value& annotation, std::size_t order,
                                                  const std::shared_ptr<const CarriedDocument>& document);

// Keeps an annotation of open image `image` that brought nothing in, to be written back in its place.
void carryOtherCocoAnnotation(const rapidjson::Value& annotation, std::size_t order, const std::string& image,
                              CarriedDocument& document);

// Counts the annotation's whole "id" in the largest id the file holds.
void noteCocoAnnotationId(const rapidjson::Value& annotation, CarriedDocument& document);

}  // namespace tracewell
