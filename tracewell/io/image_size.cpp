#include "io/image_size.hpp"

#include "io/file_io.hpp"
#include "io/image_kind.hpp"
#include "io/image_size_memo.hpp"
#include "io/jpeg_codec.hpp"

#include <tiffio.h>
#include <webp/decode.h>

#include <cstdarg>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// Enough for every fixed header here (PNG's IHDR, BMP's info header, WebP's first chunk header),
// and for most JPEG headers, which then need no second read.
constexpr std::size_t headerBytes = 4 * 1024;

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

uint32_t littleEndian32(const uint8_t* p)
{
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

uint16_t littleEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[1] << 8 | p[0]); }

ImageSize checked(int64_t width, int64_t height, const char* kind)
{
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int32_t>::max() ||
        height > std::numeric_limits<int32_t>::max())
        throw std::runtime_error(std::string("not a readable ") + kind + " image: no valid size in its header");
    return {static_cast<int>(width), static_cast<int>(height)};
}

ImageSize pngSize(const std::vector<uint8_t>& h)
{
    // The signature, then the IHDR chunk, which must come first: length 13, type, width, height.
    if (h.size() < 24 || bigEndian32(h.data() + 8) != 13 || std::string_view(reinterpret_cast<const char*>(h.data() + 12), 4) != "IHDR")
        throw std::runtime_error("not a readable PNG image: its header is cut short");
    return checked(bigEndian32(h.data() + 16), bigEndian32(h.data() + 20), "PNG");
}

ImageSize bmpSize(const std::vector<uint8_t>& h)
{
    // A 14-byte file header, then the info header, whose first field is its own length.
    if (h.size() < 26)
        throw std::runtime_error("not a readable BMP image: its header is cut short");
    if (littleEndian32(h.data() + 14) == 12)  // the old core header: unsigned 16-bit sides
        return checked(littleEndian16(h.data() + 18), littleEndian16(h.data() + 20), "BMP");
    // Signed 32-bit sides; a negative height is a picture stored top row first.
    const auto width = static_cast<int32_t>(littleEndian32(h.data() + 18));
    const auto height = static_cast<int32_t>(littleEndian32(h.data() + 22));
    return checked(width, height == std::numeric_limits<int32_t>::min() ? 0 : std::abs(int64_t{height}), "BMP");
}

ImageSize webpSize(const std::vector<uint8_t>& h)
{
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(h.data(), h.size(), &features) != VP8_STATUS_OK)
        throw std::runtime_error("not a readable WebP image: libwebp finds no valid header");
    // The decoder reads still pictures only: an animation is sound, just not ours.
    if (features.has_animation)
        throw std::runtime_error("animated WebP pictures are not supported");
    return checked(features.width, features.height, "WebP");
}

// libtiff's messages would go to stderr; the exception carries the error instead.
int keepTiffMessage(TIFF*, void* message, const char*, const char* format, va_list args)
{
    if (message != nullptr) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        *static_cast<std::string*>(message) = text;
    }
    return 1;
}

int dropTiffWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

ImageSize tiffSize(const fs::path& file)
{
    std::string error = "no image directory";
    const std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                               TIFFOpenOptionsFree);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepTiffMessage, &error);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), dropTiffWarning, nullptr);
    // "r": the first directory's tags only; no strip or tile is read.
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpenExt(file.c_str(), "r", options.get()), TIFFClose);
    uint32_t width = 0, height = 0;
    if (!tiff || TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1)
        throw std::runtime_error("not a readable TIFF image: " + error);
    return checked(width, height, "TIFF");
}

ReadSize headerSize(const fs::path& file)
{
    std::vector<uint8_t> head = readFilePart(file, 0, headerBytes);
    const std::optional<ImageKind> kind = imageKindOfBytes(head.data(), head.size());
    if (!kind)
        throw std::runtime_error("not a JPEG, PNG, WebP, TIFF or BMP image");
    switch (*kind) {
    case ImageKind::Jpeg: return {jpegSize(file, std::move(head)), true};
    case ImageKind::Png: return {pngSize(head), false};
    case ImageKind::Bmp: return {bmpSize(head), false};
    case ImageKind::WebP: return {webpSize(head), false};
    case ImageKind::Tiff: return {tiffSize(file), false};
    }
    throw std::logic_error("imageSize: unknown kind");
}

}  // namespace

ImageSize imageSize(const fs::path& file)
{
    return rememberedSize(file, SizeReading::AnyKind, [&file] { return headerSize(file); });
}

ImageSize jpegImageSize(const fs::path& file)
{
    return rememberedSize(file, SizeReading::JpegOnly, [&file] {
        std::vector<uint8_t> head = readFilePart(file, 0, headerBytes);
        const bool startsAsJpeg = imageKindOfBytes(head.data(), head.size()) == ImageKind::Jpeg;
        return ReadSize{jpegSize(file, std::move(head)), startsAsJpeg};
    });
}

}  // namespace tracewell
