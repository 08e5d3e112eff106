#pragma once
// What another tool's file holds that the workspace has no place for (LabelMe's group_id, flags,
// description, version, imageData, shapes of other types, keys of its own), kept with the shape or
// the image it came with so that the same format writes it back as it was read.

#include "model/annotations.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tracewell {

// A member of a JSON object as read.
struct CarriedMember {
    std::string key;   // its name
    std::string json;  // its value as compact JSON; empty for a value the workspace holds
};

// What a shape's object held, for the format it came from.
struct CarriedShape {
    std::size_t order = 0;               // its place among the shapes of its file
    std::vector<CarriedMember> members;  // every member, in the file's order
    std::vector<TPoint> geometry;        // the shape as it came in: while it is so, its points are written as read
    std::string pointsJson;              // its points as read
};

// What an image's file held besides its shapes.
struct CarriedFile {
    std::vector<CarriedMember> members;                          // the root's members in order; "shapes" empty
    std::vector<std::pair<std::size_t, std::string>> otherShapes;  // shapes of kinds we cannot edit: place, JSON
};

}  // namespace tracewell
