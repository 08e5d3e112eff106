#pragma once
// What the workspace carries from other tools' files (model/carried_fields.hpp), in the recovery
// file: a member of its own beside the image entries, which VIA readers and our earlier versions
// pass over (it names no image file). A crash and a restore so lose nothing that a file held.

#include "editing/image_shapes.hpp"
#include "model/workspace.hpp"

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

namespace tracewell {

// The member's name in the recovery file.
constexpr std::string_view recoveryCarriedMember = "tracewell_carried";

// The member's value, or nothing when the workspace carries nothing.
std::string carriedFieldsJson(const Workspace& ws);

// Puts back what `value` holds: the files into `carried`, and each shape's record onto the shapes
// of `shapes` (by image, in the order the recovery file lists them). Throws JsonFormatError.
void readCarriedFields(const rapidjson::Value& value, const std::vector<std::string>& images,
                       std::vector<ImageShapes>& shapes, CarriedFiles& carried);

}  // namespace tracewell
