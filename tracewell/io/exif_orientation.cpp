#include "io/exif_orientation.hpp"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <libexif/exif-utils.h>

#include <memory>

namespace tracewell {

int readExifOrientation(const std::filesystem::path& file)
{
    // The loader stops at the first marker after the application segments: no picture data is read.
    const std::unique_ptr<ExifLoader, decltype(&exif_loader_unref)> loader(exif_loader_new(), exif_loader_unref);
    if (!loader)
        return 0;
    exif_loader_write_file(loader.get(), file.c_str());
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
