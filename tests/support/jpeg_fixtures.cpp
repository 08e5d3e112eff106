/*
 * Makes JPEG test data and measures results. Pictures are generated as packed RGB (noisy, marked
 * or textured), encoded through encodeJpeg or directly with TurboJPEG in a chosen layout or as
 * CMYK, and can get an EXIF orientation segment spliced in with libexif. Other helpers read a JPEG
 * back, either its layout from the header or its marker sequence. The comparison helpers turn
 * screen pixels into RGB, measure byte differences and find the red marker that markedPicture
 * paints.
 */
#include "support/jpeg_fixtures.hpp"

#include "io/jpeg_codec.hpp"

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tracewell {

// An xorshift32 stream seeded from seed adds 0..15 of noise to coarse ramps that step every 16 or
// 32 pixels; the same seed always gives the same picture. The uint8_t casts wrap any sum above
// 255.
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
    // Encoded once at quality 90 from seed 1, so every file is byte-identical; the names run
    // img_0.jpg, img_1.jpg, and so on, and a count of 0 writes nothing.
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
    // Grey 128 everywhere, then the marker square painted pure red; the square is cut off at the
    // right and bottom edges.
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

Picture texturedPicture(int width, int height)
{
    Picture p{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &p.rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // Sine and cosine waves plus a patch pattern every 23 by 17 pixels give detail that a
            // lossy encoding disturbs. At (0, 0) the wave is 30 and a patch starts there, so the
            // pixel is (210, 85, 90).
            const double wave = 40 * std::sin(x * 0.05) + 30 * std::cos(y * 0.07);
            const bool patch = (x / 23 + y / 17) % 3 == 0;
            px[0] = static_cast<uint8_t>(120 + wave + (patch ? 60 : 0));
            px[1] = static_cast<uint8_t>(100 + x * 100 / width - wave / 2);
            px[2] = static_cast<uint8_t>(90 + y * 120 / height + (patch ? 0 : 20));
        }
    return p;
}

std::vector<uint8_t> jpegBytesAs(const Picture& picture, JpegLayout layout, int quality)
{
    tjhandle handle = tjInitCompress();
    std::vector<uint8_t> grey;
    const unsigned char* pixels = picture.rgb.data();
    int format = TJPF_RGB;
    int subsampling = TJSAMP_420;
    if (layout == JpegLayout::colour444) {
        subsampling = TJSAMP_444;
    } else if (layout == JpegLayout::grey) {
        // The grey layout keeps only the green value of each pixel.
        for (std::size_t i = 0; i < picture.rgb.size(); i += 3)
            grey.push_back(picture.rgb[i + 1]);
        pixels = grey.data();
        format = TJPF_GRAY;
        subsampling = TJSAMP_GRAY;
    }
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // A pitch of 0 tells TurboJPEG the rows are packed; without another layout the output is 4:2:0
    // colour. On failure the buffer is freed before throwing.
    const int status = tjCompress2(handle, pixels, picture.width, 0, picture.height, format, &buffer, &length,
                                   subsampling, quality, TJFLAG_ACCURATEDCT);
    tjDestroy(handle);
    if (status != 0) {
        tjFree(buffer);
        throw std::runtime_error("test JPEG could not be encoded");
    }
    std::vector<uint8_t> bytes(buffer, buffer + length);
    tjFree(buffer);
    return bytes;
}

std::vector<uint8_t> cmykJpegBytes(int width, int height)
{
    // Four bytes per pixel with only the first ink set, to 200; encoded as 4:4:4 at quality 90
    // with no flags.
    std::vector<uint8_t> cmyk(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < cmyk.size(); i += 4)
        cmyk[i] = 200;
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    const int status = tjCompress2(handle, cmyk.data(), width, 0, height, TJPF_CMYK, &buffer, &length, TJSAMP_444, 90, 0);
    tjDestroy(handle);
    if (status != 0) {
        tjFree(buffer);
        throw std::runtime_error("test CMYK JPEG could not be encoded");
    }
    std::vector<uint8_t> bytes(buffer, buffer + length);
    tjFree(buffer);
    return bytes;
}

JpegLayout jpegLayout(const std::vector<uint8_t>& jpeg)
{
    tjhandle handle = tjInitDecompress();
    int width = 0;
    int height = 0;
    int subsampling = -1;
    int colorspace = -1;
    // Only the header is read. Grey, and YCbCr at 4:2:0 or 4:4:4, get their own value; anything
    // else, such as CMYK or an unreadable header, is other.
    const int status = tjDecompressHeader3(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width,
                                           &height, &subsampling, &colorspace);
    tjDestroy(handle);
    if (status != 0)
        return JpegLayout::other;
    if (colorspace == TJCS_GRAY)
        return JpegLayout::grey;
    if (colorspace != TJCS_YCbCr)
        return JpegLayout::other;
    return subsampling == TJSAMP_420 ? JpegLayout::colour420
           : subsampling == TJSAMP_444 ? JpegLayout::colour444
                                       : JpegLayout::other;
}

std::vector<uint8_t> jpegMarkers(const std::vector<uint8_t>& jpeg)
{
    std::vector<uint8_t> markers;
    std::size_t at = 2;  // after SOI
    // Each segment is FF, a marker byte, and a big-endian length that counts itself but not those
    // first two bytes, so the next segment starts at at + 2 + length: an APP0 of length 16 at
    // offset 2 moves the walk to 20. The walk stops at SOS, which is still listed, at any byte
    // that is not FF, or when fewer than 4 bytes remain.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const uint8_t marker = jpeg[at + 1];
        markers.push_back(marker);
        if (marker == 0xDA)  // start of scan: the entropy-coded data follows
            break;
        at += 2 + (static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    }
    return markers;
}

PictureDifference pictureDifference(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height)
        throw std::runtime_error("pictures of different sizes");
    PictureDifference d;
    double sum = 0;
    // Compares byte by byte, each colour channel on its own: largest is the biggest absolute
    // difference and mean the average over all bytes, 0 for empty pictures. Pictures of different
    // sizes throw.
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        const int delta = std::abs(a.rgb[i] - b.rgb[i]);
        sum += delta;
        d.largest = std::max(d.largest, delta);
    }
    d.mean = a.rgb.empty() ? 0 : sum / static_cast<double>(a.rgb.size());
    return d;
}

std::vector<uint8_t> withExifOrientation(const std::vector<uint8_t>& jpeg, int orientation)
{
    ExifData* data = exif_data_new();
    exif_data_set_byte_order(data, EXIF_BYTE_ORDER_MOTOROLA);
    // One Orientation entry in IFD 0, big-endian. exif_entry_unref after adding drops only this
    // function's reference; the content still holds the entry.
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
    // Example: 40 bytes of EXIF data give a length of 42, written as 0x00, 0x2A.
    const uint8_t marker[] = {0xFF, 0xE1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
    std::vector<uint8_t> out;
    out.reserve(jpeg.size() + sizeof marker + exifSize);
    // The segment goes right after SOI, the first two bytes, so it becomes the file's first
    // segment.
    out.insert(out.end(), jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), std::begin(marker), std::end(marker));
    out.insert(out.end(), exif, exif + exifSize);
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    std::free(exif);
    return out;
}

void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    // Creates or truncates the file; if opening or writing fails, the stream is left failed and
    // the function throws.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

Picture rgbOf(const ScreenPicture& screen)
{
    Picture picture{screen.width, screen.height, {}};
    picture.rgb.reserve(screen.pixels.size() * 3);
    // Each word holds red in bits 16-23, green in 8-15 and blue in 0-7; the top byte is dropped.
    // 0x00FF8000 becomes (255, 128, 0).
    for (const uint32_t word : screen.pixels)
        for (const int shift : {16, 8, 0})
            picture.rgb.push_back(static_cast<uint8_t>(word >> shift));
    return picture;
}

ScreenPicture wholeOf(const ScaledPicture& picture)
{
    // makeAll runs first, so every pixel is produced before the width * height words are copied.
    picture.makeAll();
    const std::size_t count = static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height());
    return {picture.width(), picture.height(), std::vector<uint32_t>(picture.pixels(), picture.pixels() + count)};
}

PixelPosition redCentre(const Picture& picture)
{
    long long sumX = 0;
    long long sumY = 0;
    long long count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* px = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
            // Only strongly red pixels count (R above 200, G and B below 80); the result is their
            // integer mean position, truncated, so a marker on columns 0..3 gives 6 / 4 = 1. No
            // such pixel gives (-1, -1).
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

std::vector<std::string> writeTurnedJpegs(const std::filesystem::path& folder, int count, int first, int width,
                                          int height)
{
    std::filesystem::create_directories(folder);
    // Orientation 6 over a marked picture; every file shares these bytes, and names count up from
    // first, so first 5 with count 2 gives img5.jpg and img6.jpg.
    const auto bytes = withExifOrientation(jpegBytes(markedPicture(width, height, 0, 0)), 6);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("img" + std::to_string(first + i) + ".jpg");
        writeBytes(folder / names.back(), bytes);
    }
    return names;
}

}  // namespace tracewell
