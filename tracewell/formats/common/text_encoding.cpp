/*
 * Turns a file's raw bytes into UTF-8 text. decodeFileText picks a decoder from a leading
 * byte-order mark, or from whether the bytes already form valid UTF-8. The helpers in the unnamed
 * namespace rely on appendUtf8, decodeUtf8At and isValidUtf8 from the UTF-8 header, and each
 * builds a fresh string.
 */
#include "formats/common/text_encoding.hpp"

#include <array>
#include <cstdint>

namespace tracewell {

namespace {

// Windows-1252 bytes 0x80-0x9F; the five the code page leaves undefined map to the C1 controls,
// as the system conversion does.
constexpr std::array<uint16_t, 32> windows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string fromWindows1252(std::string_view bytes)
{
    std::string out;
    // One extra byte per eight input bytes is only a capacity guess for multi-byte sequences; the
    // string still grows past it when needed.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto c = static_cast<uint8_t>(byte);
        if (c < 0x80)
            out += byte;
        else
            appendUtf8(out, c < 0xA0 ? windows1252High[c - 0x80] : c);
    }
    return out;
}

std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t k) -> uint32_t {
        const auto first = static_cast<uint8_t>(bytes[2 * k]);
        const auto second = static_cast<uint8_t>(bytes[2 * k + 1]);
        // The bytes 0x3D then 0xD8 give 0xD83D when little endian and 0x3DD8 when big endian.
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    const std::size_t units = bytes.size() / 2;
    std::string out;
    out.reserve(units);
    for (std::size_t k = 0; k < units; ++k) {
        const uint32_t u = unit(k);
        // A high surrogate followed by a low one forms one code point: 0xD83D, 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Both units are then consumed.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
            ++k;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    // An odd trailing byte cannot form a unit, so it becomes one U+FFFD.
    if (bytes.size() % 2 != 0)
        appendUtf8(out, 0xFFFD);
    return out;
}

// Text that declared itself UTF-8 yet holds malformed sequences: each bad byte becomes U+FFFD, so
// what the rest of the program holds is always valid UTF-8.
std::string withReplacements(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // The second member of the result is the length of a well-formed sequence, which is copied
        // unchanged. A bad byte advances by one, so decoding resynchronises on the next byte.
        if (const auto decoded = decodeUtf8At(text, i)) {
            out.append(text.substr(i, decoded->second));
            i += decoded->second;
        } else {
            appendUtf8(out, 0xFFFD);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string decodeFileText(std::string bytes)
{
    const std::string_view view(bytes);
    // With a UTF-8 mark and valid content, the mark is erased in place from the by-value string,
    // so no copy of the text is made.
    if (view.starts_with("\xEF\xBB\xBF")) {
        if (!isValidUtf8(view.substr(3)))
            return withReplacements(view.substr(3));
        bytes.erase(0, 3);
        return bytes;
    }
    if (view.starts_with("\xFF\xFE"))
        return fromUtf16(view.substr(2), false);
    if (view.starts_with("\xFE\xFF"))
        return fromUtf16(view.substr(2), true);
    // ASCII-only text is valid UTF-8, so it never reaches the Windows-1252 path.
    if (isValidUtf8(view))
        return bytes;
    return fromWindows1252(view);
}

}  // namespace tracewell
