#pragma once
// The kinds of picture an image folder lists, told from a file's name (what the folder lists) or
// from its first bytes (what decodes it).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tracewell {

enum class ImageKind { Jpeg, Png, WebP, Tiff, Bmp };

// By the name's last extension, in any letter case: ".jpg" and ".jpeg", ".png", ".webp", ".tif"
// and ".tiff", ".bmp". Nothing for any other name.
std::optional<ImageKind> imageKindOfName(std::string_view name);

inline bool isImageFileName(std::string_view name) { return imageKindOfName(name).has_value(); }

// By the signature the first bytes hold; nothing when they hold none of the five.
std::optional<ImageKind> imageKindOfBytes(const uint8_t* bytes, std::size_t size);

// "JPEG", "PNG", "WebP", "TIFF", "BMP": the kind as messages name it.
const char* imageKindName(ImageKind kind);

// The extensions the folder lists, as the messages name them: ".jpg, .jpeg, ..., .bmp".
std::string listedExtensions();

}  // namespace tracewell
