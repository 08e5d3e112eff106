/*
 * Checks and converts UTF-8 text. decodeUtf8At reads one sequence and rejects overlong forms,
 * surrogates, values past 0x10FFFF and broken or truncated continuations. isValidUtf8 walks a
 * whole string with it, skipping runs of ASCII first, and appendUtf8 writes a code point back as
 * one to four bytes.
 */
#include "foundations/utf8.hpp"

#include <cstring>

namespace tracewell {

std::optional<std::pair<uint32_t, std::size_t>> decodeUtf8At(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
    // Reads text[i] without a bounds check, so callers must pass i < text.size().
    const uint8_t lead = byte(i);
    if (lead < 0x80)
        return std::pair<uint32_t, std::size_t>{lead, 1};
    std::size_t length;
    uint32_t cp;
    uint32_t minimum;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and up would
    // exceed 0x10FFFF, so both fall to the rejection below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (i + length > text.size())
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return std::nullopt;
        // Example: E2 82 AC gives 0x2, then 0x82, then 0x20AC, with length 3.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return std::pair{cp, length};
}

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Eight ASCII characters at a time: most JSON files are ASCII only.
        uint64_t eight = 0;
        if (i + sizeof eight <= text.size()) {
            std::memcpy(&eight, text.data() + i, sizeof eight);
            // Each byte having its top bit clear means all eight are ASCII; the memcpy reads them
            // without needing alignment.
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto decoded = decodeUtf8At(text, i);
        if (!decoded)
            return false;
        i += decoded->second;
    }
    return true;
}

void appendUtf8(std::string& out, uint32_t cp)
{
    // The length follows from the value alone: 0x20AC is at least 0x800 and under 0x10000, so it
    // becomes E2 82 AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace tracewell
