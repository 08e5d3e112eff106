#include "io/image_folder.hpp"

#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/folder_order.hpp"
#include "io/image_kind.hpp"
#include "io/image_size.hpp"
#include "io/jpeg_codec.hpp"

#include <unistd.h>

#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::vector<std::string> scanImageFolder(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::error_code ec;
        if (entry.is_directory(ec))
            continue;
        const std::string name = entry.path().filename().string();
        if (isImageFileName(name))
            names.push_back(name);
    }
    sortAsListed(names);
    return names;
}

void exifJPEGRotate(const fs::path& file)
{
    const auto transform = uprightTransform(readExifOrientation(file));
    if (!transform) {
        jpegImageSize(file);  // only the header: refuses what is not a JPEG without decoding the picture
        return;
    }
    const Picture upright = rotateFlip(decodeJpeg(readFileBytes(file)), *transform);
    const std::vector<uint8_t> encoded = encodeJpeg(upright, 90);
    // Replacing by rename would succeed on a read-only file (even for root); honour its protection.
    const auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((fs::status(file).permissions() & writeBits) == fs::perms::none || access(file.c_str(), W_OK) != 0)
        throw std::runtime_error("the file is read-only");
    writeFileAtomically(file, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
}

void prepareListedImage(const fs::path& file)
{
    if (imageKindOfName(file.filename().string()) == ImageKind::Jpeg)
        exifJPEGRotate(file);
    else
        imageSize(file);
}

std::string jpg2txt(std::string name)
{
    replaceAll(name, ".jpg", ".txt");
    replaceAll(name, ".jpeg", ".txt");
    replaceAll(name, ".JPG", ".txt");
    replaceAll(name, ".JPEG", ".txt");
    return name;
}

}  // namespace tracewell
