/*
 * Lists a folder's image files, checks each before it is shown, and rewrites JPEGs upright in
 * place. scanImageFolder only lists and sorts names. prepareListedImage, called per listed name,
 * checks the signature against the extension and the header size against the limit before calling
 * exifJPEGRotate. That function writes only when EXIF asks for a turn and both the folder and the
 * file are writable.
 */
#include "io/image_folder.hpp"

#include "foundations/utf8.hpp"
#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/folder_order.hpp"
#include "io/image_kind.hpp"
#include "io/image_size.hpp"
#include "io/jpeg_codec.hpp"
#include "io/jpeg_upright.hpp"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to)
{
    // The next search starts after the inserted text, so a `to` that contains `from` is never
    // replaced again.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

bool writableByPermission(const fs::path& path)
{
    const auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // access() answers for this process and its mount; the mode bits alone refuse root as well.
    return (fs::status(path).permissions() & writeBits) != fs::perms::none && access(path.c_str(), W_OK) == 0;
}

}  // namespace

bool isReadOnlyFolder(const fs::path& folder)
{
    // An empty path, which parent_path() gives for a bare file name, stands for the working
    // directory.
    return !writableByPermission(folder.empty() ? fs::path(".") : folder);
}

FolderListing scanImageFolder(const fs::path& folder)
{
    FolderListing listing;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!isImageFileName(name))
            continue;
        std::error_code ec;
        const fs::file_status status = entry.status(ec);  // through a link, to what it names
        // A folder with an image name is dropped silently; a status that failed, such as a
        // dangling link, is reported with the system's message.
        if (fs::is_directory(status))
            continue;
        if (!fs::is_regular_file(status))
            listing.skipped.push_back({name, ec ? ec.message() : "not a regular file"});
        else if (!isValidUtf8(name))
            listing.skipped.push_back({name, "its name is not valid UTF-8"});
        else
            listing.names.push_back(name);
    }
    sortAsListed(listing.names);
    std::sort(listing.skipped.begin(), listing.skipped.end(),
              [](const SkippedFile& a, const SkippedFile& b) { return a.name < b.name; });
    return listing;
}

void exifJPEGRotate(const fs::path& file)
{
    const auto transform = uprightTransform(readExifOrientation(file));
    if (!transform) {
        jpegImageSize(file);  // only the header: refuses what is not a JPEG without decoding the picture
        return;
    }
    if (isReadOnlyFolder(file.parent_path()))
        return;
    const UprightJpeg upright = uprightJpeg(readFileBytes(file), *transform);
    // Replacing by rename would succeed on a read-only file (even for root); honour its protection.
    if (!writableByPermission(file))
        throw std::runtime_error("the file is read-only");
    writeFileAtomically(file,
                        std::string_view(reinterpret_cast<const char*>(upright.bytes.data()), upright.bytes.size()));
}

void prepareListedImage(const fs::path& file, int64_t largestPixels)
{
    // Callers pass names scanImageFolder listed, whose extensions always have a kind.
    const ImageKind named = *imageKindOfName(file.filename().string());
    // Sixteen bytes hold the longest signature checked, WebP's "WEBP" at offset 8.
    const std::vector<uint8_t> head = readFilePart(file, 0, 16);
    const std::optional<ImageKind> stored = imageKindOfBytes(head.data(), head.size());
    if (!stored)
        throw std::runtime_error(std::string("not a ") + imageKindName(named) + " picture");
    // Written back under its name (augmented export, a dataset's labels), it would mislead every reader.
    if (*stored != named)
        throw std::runtime_error(std::string("a ") + imageKindName(*stored) + " picture under a " +
                                 imageKindName(named) + " name");
    const ImageSize size = named == ImageKind::Jpeg ? jpegImageSize(file) : imageSize(file);
    // The product is taken in 64 bits: 50,000 x 50,000 is 2.5 billion, past int. The message
    // rounds the limit down to whole megapixels.
    if (static_cast<int64_t>(size.width) * size.height > largestPixels)
        throw std::runtime_error("a picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                                 " pixels, over the limit of " + std::to_string(largestPixels / 1'000'000) +
                                 " megapixels");
    if (named == ImageKind::Jpeg)
        exifJPEGRotate(file);
}

std::string jpg2txt(std::string name)
{
    // Each form is replaced everywhere in the name, not only at its end, and ".Jpg" is left as it
    // is: "a.jpg.jpg" gives "a.txt.txt".
    replaceAll(name, ".jpg", ".txt");
    replaceAll(name, ".jpeg", ".txt");
    replaceAll(name, ".JPG", ".txt");
    replaceAll(name, ".JPEG", ".txt");
    return name;
}

}  // namespace tracewell
