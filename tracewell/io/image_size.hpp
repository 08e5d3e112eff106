#pragma once
// The pixel size of any image the folder lists, read from its header: opening a folder, or
// writing a file that states sizes, decodes no picture.

#include "io/jpeg_codec.hpp"

#include <filesystem>

namespace tracewell {

// JPEG through libjpeg-turbo, WebP through libwebp, TIFF (its first page) through libtiff; PNG and
// BMP state theirs in fixed fields of their first bytes. The kind is told by the file's first bytes,
// not its name. Throws std::runtime_error when the file cannot be read or has no readable header.
// Read once per process for a file that has not changed since (image_size_memo.hpp).
ImageSize imageSize(const std::filesystem::path& file);

// jpegSize of the file, which refuses any other kind, remembered the same way: a folder's scan
// reads it, the imports and exports that follow do not.
ImageSize jpegImageSize(const std::filesystem::path& file);

}  // namespace tracewell
