#pragma once
// A COCO document written over the file it was read from: the root's members, categories, image
// objects and annotations as they were read, in their order, with the work in place of what it
// changed. An annotation whose polygons are as they came in keeps its segmentation (a run-length
// mask stays one), bbox and area; one whose polygons were edited gets them from the work; one whose
// polygons were all deleted is not written. What was made here follows, numbered after the file's
// largest ids.

#include "io/jpeg_codec.hpp"
#include "model/annotations.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

struct CarriedDocument;
struct Workspace;

// The keypoint positions of polygon `polygon` of image `image`, by keypoint name.
using InstanceKeypoints = std::function<std::vector<std::optional<TPoint>>(std::size_t image, std::size_t polygon)>;

// The keypoint names a keypoints document written over `file` lists: the file's, then the classes
// it does not name.
std::vector<std::string> carriedKeypointNames(const CarriedDocument& file, const std::vector<std::string>& classesPoints);

// The polygons document, or with `keypoints` the keypoints document (its names from
// carriedKeypointNames). An image without a size is left out with its annotations.
std::string carriedCocoDocument(const Workspace& ws, const CarriedDocument& file,
                                const std::vector<std::optional<ImageSize>>& sizes,
                                const InstanceKeypoints* keypoints = nullptr);

}  // namespace tracewell
