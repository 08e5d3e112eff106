#pragma once
// What a shape read from a LabelMe file holds beside its class, as the shapes panel shows it (read
// only): its group, its description and the flags it has set.

#include "model/carried_fields.hpp"

#include <cstdint>
#include <string>

namespace tracewell {

// "groupe 1, "left one", drapeaux : occluded, truncated" (or the English words); empty when the
// shape has none of them, or did not come from a LabelMe file.
std::string labelMeDetails(const CarriedShape* carried, int32_t langue);

}  // namespace tracewell
