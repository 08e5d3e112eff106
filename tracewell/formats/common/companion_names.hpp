#pragma once
// The files an export writes beside each image's name (a LabelMe file, a label file): two images
// whose names differ only in their extension would write the same one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

// The refusal naming every image that would share a file, a line per shared file ("Error ! the
// images "a.jpg", "a.png" and "a.bmp" would give the same file "a.json" !"); nothing when each
// image has its own.
std::optional<std::string> sharedCompanionRefusal(const std::vector<std::string>& images,
                                                  std::string (*fileNameOf)(const std::string&), int32_t langue);

}  // namespace tracewell
