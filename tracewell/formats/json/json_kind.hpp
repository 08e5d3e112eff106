#pragma once
// What a JSON file plainly is, from its top-level members: when an import refuses a file that is
// another format we read, the message names the import that reads it.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

namespace tracewell {

enum class JsonKind { Unknown, Via, Coco, LabelMe };

// COCO: "images" and "annotations"; LabelMe: "shapes"; Unknown otherwise.
JsonKind recognisedKind(const rapidjson::Value& root);

// The sentence that names the import for a file of `fileKind`, when an import of `importKind`
// refused it; empty when the file is of that kind or of none we know.
std::string otherImportHint(JsonKind fileKind, JsonKind importKind, int32_t langue);

}  // namespace tracewell
