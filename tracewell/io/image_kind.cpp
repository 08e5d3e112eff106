/*
 * Tells an image's kind two ways, from one extension table and from a set of fixed signatures. The
 * table also gives the message listing of extensions, in its order.
 */
#include "io/image_kind.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace tracewell {

namespace {

struct NamedKind {
    std::string_view extension;  // lower case, with its dot
    ImageKind kind;
};

constexpr std::array<NamedKind, 7> namedKinds{{
    {".jpg", ImageKind::Jpeg},
    {".jpeg", ImageKind::Jpeg},
    {".png", ImageKind::Png},
    {".webp", ImageKind::WebP},
    {".tif", ImageKind::Tiff},
    {".tiff", ImageKind::Tiff},
    {".bmp", ImageKind::Bmp},
}};

// The size test comes first, so a short buffer is never read past its end; WebP needs 12 bytes,
// with "WEBP" sitting at offset 8.
bool startsWith(const uint8_t* bytes, std::size_t size, std::string_view signature, std::size_t at = 0)
{
    return size >= at + signature.size() && std::memcmp(bytes + at, signature.data(), signature.size()) == 0;
}

}  // namespace

std::optional<ImageKind> imageKindOfName(std::string_view name)
{
    // Only the text from the last dot counts: "a.tar.JPG" gives ".jpg", and a name with no dot has
    // no kind.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string extension(name.substr(dot));
    // tolower gets each byte as unsigned char, as it requires for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedKind& named : namedKinds)
        if (named.extension == extension)
            return named.kind;
    return std::nullopt;
}

std::optional<ImageKind> imageKindOfBytes(const uint8_t* bytes, std::size_t size)
{
    using namespace std::string_view_literals;
    // The sv literals keep their embedded zero bytes, which the TIFF signatures hold and at which
    // a plain string would end.
    if (startsWith(bytes, size, "\xFF\xD8\xFF"sv))
        return ImageKind::Jpeg;
    if (startsWith(bytes, size, "\x89PNG\r\n\x1A\n"sv))
        return ImageKind::Png;
    if (startsWith(bytes, size, "RIFF"sv) && startsWith(bytes, size, "WEBP"sv, 8))
        return ImageKind::WebP;
    if (startsWith(bytes, size, "II*\0"sv) || startsWith(bytes, size, "MM\0*"sv) ||
        startsWith(bytes, size, "II+\0"sv) || startsWith(bytes, size, "MM\0+"sv))  // classic and BigTIFF
        return ImageKind::Tiff;
    if (startsWith(bytes, size, "BM"sv))
        return ImageKind::Bmp;
    return std::nullopt;
}

const char* imageKindName(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Jpeg: return "JPEG";
    case ImageKind::Png: return "PNG";
    case ImageKind::WebP: return "WebP";
    case ImageKind::Tiff: return "TIFF";
    case ImageKind::Bmp: return "BMP";
    }
    // Reached only by a value outside the enumerators.
    return "image";
}

std::string listedExtensions()
{
    std::string text;
    for (const NamedKind& named : namedKinds)
        text += (text.empty() ? "" : ", ") + std::string(named.extension);
    return text;
}

}  // namespace tracewell
