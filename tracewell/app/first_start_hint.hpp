#pragma once
// What the empty window says at a first start: how to open a folder, and where the examples are.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tracewell {

// "To begin, open a folder of photos: File > Open an image directory (Ctrl+O)." and, when
// `examples` is not empty, a second line naming that folder; in the language `langue`.
std::string firstStartHint(int32_t langue, const std::filesystem::path& examples);

}  // namespace tracewell
