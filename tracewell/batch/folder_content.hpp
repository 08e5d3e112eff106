#pragma once
// What an image folder holds when it holds no image, so the user learns why nothing was listed.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tracewell {

// "No image in "<folder>": 12 GIF file(s), 2 folder(s); only these are listed: .jpg, ..., .bmp."
// in the language `langue`, or that the folder is empty.
std::string noImageMessage(const std::filesystem::path& folder, int32_t langue);

}  // namespace tracewell
