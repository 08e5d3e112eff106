#pragma once
// The image folder: which files are images, putting them upright, and companion file names.

#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

// Names of the image files (the extensions of image_kind.hpp in any letter case, folders excluded)
// in the order an NTFS folder lists them (folder_order.hpp), whatever the local file system's
// order. Throws std::filesystem::filesystem_error when unreadable.
std::vector<std::string> scanImageFolder(const std::filesystem::path& folder);

// Rewrites the file upright (quality 90, no EXIF) when its EXIF orientation asks for it; a file
// that needs nothing keeps its bytes. Throws std::runtime_error when the file cannot be read,
// decoded or written; the file is then untouched.
void exifJPEGRotate(const std::filesystem::path& file);

// What opening a folder does to each file it lists: a JPEG (by its name) is put upright by
// exifJPEGRotate; a picture of another kind is shown as stored, so only its header is read.
// Throws std::runtime_error when the file cannot be read or its header is not a picture's.
void prepareListedImage(const std::filesystem::path& file);

// ".jpg", ".jpeg", ".JPG", ".JPEG" (exact case, in that order) each replaced by ".txt".
std::string jpg2txt(std::string name);

// The last image folder opened, kept in "dir_images.txt" in the working directory.
inline const std::filesystem::path dirImagesFile{"dir_images.txt"};

}  // namespace tracewell
