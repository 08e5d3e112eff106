#pragma once
// What an image folder holds when it holds no JPEG, so the user learns why nothing was listed.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tracewell {

// "No JPEG image in "<folder>": 12 PNG file(s), 2 folder(s); only .jpg and .jpeg are listed." in
// the language `langue`, or that the folder is empty.
std::string noJpegMessage(const std::filesystem::path& folder, int32_t langue);

}  // namespace tracewell
