#pragma once
// The image folder: which files are images, putting them upright, and companion file names.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tracewell {

// A file an opening leaves out, and why (a technical text in English).
struct SkippedFile {
    std::string name;
    std::string reason;
};

// What a folder lists: the names of its image files (the extensions of image_kind.hpp in any letter
// case) in the order an NTFS folder lists them (folder_order.hpp), whatever the local file system's
// order; and the files with such names that are never opened: a folder, a pipe, a device (one
// could block every reader), a name that is not UTF-8 (no file format could name it back).
struct FolderListing {
    std::vector<std::string> names;
    std::vector<SkippedFile> skipped;
};

// Throws std::filesystem::filesystem_error when the folder is unreadable.
FolderListing scanImageFolder(const std::filesystem::path& folder);

// Rewrites the file upright when its EXIF orientation asks for it (uprightJpeg: losslessly where
// its size allows, every marker kept, the orientation set to 1); a file that needs nothing keeps
// its bytes, and so does every file of a read-only folder (the codec turns it in memory).
// Throws std::runtime_error when the file cannot be read,
// decoded or written; the file is then untouched.
void exifJPEGRotate(const std::filesystem::path& file);

// True when nothing may be written into the folder: no write permission for anyone (honoured even
// by root, who could write all the same), or none for this process (a read-only mount).
bool isReadOnlyFolder(const std::filesystem::path& folder);

// What opening a folder does to each file it lists: it must hold a picture of the kind its name says,
// of a supported form and at most `largestPixels` by its header; a JPEG is then put upright by
// exifJPEGRotate, a picture of another kind shown as stored, so only its header is read.
// Throws std::runtime_error with the reason when the file is left out.
void prepareListedImage(const std::filesystem::path& file, int64_t largestPixels);

// ".jpg", ".jpeg", ".JPG", ".JPEG" (exact case, in that order) each replaced by ".txt".
std::string jpg2txt(std::string name);

// The last image folder opened, kept in "dir_images.txt" in the working directory.
inline const std::filesystem::path dirImagesFile{"dir_images.txt"};

}  // namespace tracewell
