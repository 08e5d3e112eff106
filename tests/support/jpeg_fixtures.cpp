#include "support/jpeg_fixtures.hpp"

#include "shell/jpeg_codec.hpp"

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

Picture photoLikePicture(int width, int height, int seed)
{
    Picture p{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    uint32_t noise = 2463534242u + static_cast<uint32_t>(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            uint8_t* px = &p.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            px[0] = static_cast<uint8_t>((x / 16 + seed * 7) + (noise & 15));
            px[1] = static_cast<uint8_t>((y / 16) + ((noise >> 4) & 15));
            px[2] = static_cast<uint8_t>(((x + y) / 32) + ((noise >> 8) & 15));
        }
    return p;
}

std::vector<std::string> writeGeneratedJpegs(const std::filesystem::path& folder, int count, int width, int height)
{
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> bytes = encodeJpeg(photoLikePicture(width, height, 1), 90);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("img_" + std::to_string(i) + ".jpg");
        writeBytes(folder / names.back(), bytes);
    }
    return names;
}

Picture markedPicture(int width, int height, int markerX, int markerY, int markerSize)
{
    Picture p{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3, 128)};
    for (int y = markerY; y < markerY + markerSize && y < height; ++y)
        for (int x = markerX; x < markerX + markerSize && x < width; ++x) {
            uint8_t* px = &p.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            px[0] = 255;
            px[1] = 0;
            px[2] = 0;
        }
    return p;
}

std::vector<uint8_t> jpegBytes(const Picture& picture, int quality)
{
    return encodeJpeg(picture, quality);
}

std::vector<uint8_t> withExifOrientation(const std::vector<uint8_t>& jpeg, int orientation)
{
    ExifData* data = exif_data_new();
    exif_data_set_byte_order(data, EXIF_BYTE_ORDER_MOTOROLA);
    ExifEntry* entry = exif_entry_new();
    exif_content_add_entry(data->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, EXIF_BYTE_ORDER_MOTOROLA, static_cast<ExifShort>(orientation));
    exif_entry_unref(entry);

    unsigned char* exif = nullptr;
    unsigned int exifSize = 0;
    exif_data_save_data(data, &exif, &exifSize);
    exif_data_unref(data);
    if (exif == nullptr)
        throw std::runtime_error("libexif could not write the segment");

    // APP1 = FF E1, a two-byte length that counts itself, then "Exif\0\0" and the TIFF data,
    // which exif_data_save_data already starts with.
    const std::size_t length = exifSize + 2;
    const uint8_t marker[] = {0xFF, 0xE1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
    std::vector<uint8_t> out;
    out.reserve(jpeg.size() + sizeof marker + exifSize);
    out.insert(out.end(), jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), std::begin(marker), std::end(marker));
    out.insert(out.end(), exif, exif + exifSize);
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    std::free(exif);
    return out;
}

void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

PixelPosition redCentre(const Picture& picture)
{
    long long sumX = 0;
    long long sumY = 0;
    long long count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* px = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
            if (px[0] > 200 && px[1] < 80 && px[2] < 80) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    if (count == 0)
        return {-1, -1};
    return {static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
}
