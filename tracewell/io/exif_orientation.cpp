#include "io/exif_orientation.hpp"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <libexif/exif-utils.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace tracewell {

namespace {

using Loader = std::unique_ptr<ExifLoader, decltype(&exif_loader_unref)>;

int orientationLoaded(const Loader& loader)
{
    // libexif's load fix-up may add tags it holds mandatory; Orientation is not one of them, and a
    // default Orientation would be 1, which asks for no transform either.
    const std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(exif_loader_get_data(loader.get()),
                                                                     exif_data_unref);
    if (!data)
        return 0;
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (entry == nullptr || entry->data == nullptr || entry->size == 0)
        return 0;
    if (entry->format == EXIF_FORMAT_SHORT && entry->size >= 2)
        return exif_get_short(entry->data, exif_data_get_byte_order(data.get())) & 0xFF;
    return entry->data[0];
}

}  // namespace

int readExifOrientation(const std::filesystem::path& file)
{
    // The loader stops at the first marker after the application segments: no picture data is read.
    const Loader loader(exif_loader_new(), exif_loader_unref);
    if (!loader)
        return 0;
    exif_loader_write_file(loader.get(), file.c_str());
    return orientationLoaded(loader);
}

int readExifOrientation(const uint8_t* bytes, std::size_t size)
{
    const Loader loader(exif_loader_new(), exif_loader_unref);
    if (!loader || size == 0)
        return 0;
    // The loader takes a mutable buffer but only reads it; it stops after the application segments.
    exif_loader_write(loader.get(), const_cast<uint8_t*>(bytes), static_cast<unsigned int>(std::min<std::size_t>(size, UINT_MAX)));
    return orientationLoaded(loader);
}

std::optional<RotateFlipType> uprightTransformOf(const std::vector<uint8_t>& jpeg)
{
    return uprightTransform(readExifOrientation(jpeg.data(), jpeg.size()));
}

std::optional<RotateFlipType> uprightTransform(int orientation)
{
    switch (orientation) {
    case 2: return RotateFlipType::RotateNoneFlipX;
    case 3: return RotateFlipType::Rotate180FlipNone;
    case 4: return RotateFlipType::Rotate180FlipX;
    case 5: return RotateFlipType::Rotate90FlipX;
    case 6: return RotateFlipType::Rotate90FlipNone;
    case 7: return RotateFlipType::Rotate270FlipX;
    case 8: return RotateFlipType::Rotate270FlipNone;
    default: return std::nullopt;
    }
}

}  // namespace tracewell
