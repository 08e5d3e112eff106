#pragma once
// Reading the regions of a VIA region-data document: shared by the VIA import, which merges them,
// and by the recovery file, which reads our own documents back exactly.

#include "model/annotations.hpp"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

// One region as read: the shape's name, its coordinates and its attributes.
struct ViaRegion {
    std::string classe;     // the region's class attribute; empty when it has none
    std::string classKey;   // the attribute that gave it: "classe" or the user's own
    int32_t polygone = 0;   // a point's polygon attribute: 0 the nearest, k the k-th
    std::optional<double> proposal;  // a model's confidence in a shape awaiting review
    std::string name;       // the shape's name: "point", "polygon", "rect" or another
    double cx = -1;  // coordinates as written: real VIA 2 files hold fractions
    double cy = -1;
    std::optional<double> x, y, width, height;
    const rapidjson::Value* allPointsX = nullptr;
    const rapidjson::Value* allPointsY = nullptr;
};

ViaRegion readViaRegion(const rapidjson::Value& value);  // throws JsonFormatError

// Every vertex of the arrays; the last one is dropped only when it repeats the first, as our own
// export writes the ring closed and other tools usually do not. Fewer than two elements give no
// polygon at all (an empty list).
std::vector<TPoint> viaPolygonVertices(const ViaRegion& region);

// The inverse of the export's width = right - left + 1, so a saved rectangle reads back unchanged.
// The class is left empty.
trectangle viaRectangle(const ViaRegion& region);

}  // namespace tracewell
