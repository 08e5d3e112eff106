/*
 * Produces the compact JSON text of the exports. Free functions append escaped strings and the
 * number forms to a std::string, and JsonWriter writes into a buffer taken ahead, keeping in end_
 * where the text stops and in needsComma_ whether the next item needs a comma. The writer's number
 * methods repeat the integral paths of appendVirgule0 and appendCoordinate in place, so both must
 * keep the same tests for their bytes to match. Calls follow JSON order (begin, key, value, end),
 * and takeLine ends the line and hands the text over.
 */
#include "formats/json/json_writer.hpp"

#include "formats/common/text_encoding.hpp"
#include "io/huge_pages.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tracewell {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// Whole values below 2^53 are written as integers: every one of them is a double exactly.
bool writtenWhole(double d)
{
    // 2^53 is 9007199254740992; below it the later cast to int64_t is exact, so 12.0 is written
    // "12".
    return d == std::trunc(d) && std::fabs(d) < 9007199254740992.0;
}

// The shortest decimal that reads back to `d` (to_chars ignores the locale: always a point).
char* shortest(char* at, char* end, double d)
{
    return std::to_chars(at, end, d).ptr;
}

// Room taken before a double is written by writtenWhole's integer path or by shortest; the writer
// reserves this much before writing in place.
constexpr std::size_t longestNumber = 32;  // -2.2250738585072014e-308 and the like

void appendUnicodeEscape(std::string& out, uint32_t codeUnit)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hexDigits[(codeUnit >> shift) & 0xF];
}

}  // namespace

void appendJsonString(std::string& out, std::string_view utf8)
{
    out += '"';
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // 0x7F passes through unescaped; this range and the three escapes must match putString's
        // plain test.
        if (c >= 0x20 && c <= 0x7F) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '/': out += "\\/"; break;
            default: out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        switch (c) {
        case '\b': out += "\\b"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\f': out += "\\f"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        default: break;
        }
        if (c < 0x20) {
            appendUnicodeEscape(out, c);
            ++i;
            continue;
        }
        // Bytes from 0x80 up start a UTF-8 sequence; decodeUtf8At gives its code point and its
        // length in bytes.
        const auto decoded = decodeUtf8At(utf8, i);
        if (!decoded) {
            appendUnicodeEscape(out, 0xFFFD);
            // Only the bad byte is skipped, so the next byte is tried as the start of a sequence.
            ++i;
            continue;
        }
        const auto [cp, length] = *decoded;
        if (cp > 0xFFFF) {
            appendUnicodeEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
            appendUnicodeEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            appendUnicodeEscape(out, cp);
        }
        i += length;
    }
    out += '"';
}

void appendVirgule0(std::string& out, double d)
{
    char buffer[64];
    // Coordinates and most areas are integral: the general format of those is their digits alone.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) {
        // Example: 12 gives "12.0", -3 gives "-3.0".
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(d)).ptr);
        out += ".0";
        return;
    }
    // to_chars ignores the locale, so the separator is '.' under any user setting.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 15).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    out += mantissa;
    // General format drops the point on a whole mantissa: 1e-07 has mantissa "1", written "1.0".
    if (mantissa.find('.') == std::string_view::npos)
        out += ".0";
    if (e != std::string_view::npos) {
        // Beyond the range of pixel values: an exponent, written "1.5E20" / "1.0E-7", still valid JSON.
        std::string_view exponent = text.substr(e + 1);
        out += 'E';
        // to_chars writes the exponent as a sign and at least two digits; only a minus is kept,
        // then the sign is dropped and leading zeros trimmed, so "e-07" becomes "E-7" and "e+20"
        // becomes "E20".
        if (exponent.front() == '-')
            out += '-';
        exponent.remove_prefix(1);
        while (exponent.size() > 1 && exponent.front() == '0')
            exponent.remove_prefix(1);
        out += exponent;
    }
}

void appendCoordinate(std::string& out, double d)
{
    char buffer[longestNumber];
    char* end = writtenWhole(d) ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(d)).ptr
                                : shortest(buffer, buffer + sizeof buffer, d);
    out.append(buffer, end);
}

std::string virgule0(double d)
{
    std::string text;
    appendVirgule0(text, d);
    return text;
}

JsonWriter::JsonWriter(std::size_t expectedSize)
{
    // Once the text fits this reservation, later grow calls do not reallocate.
    text_.reserve(expectedSize);
    preferHugePages(text_.data(), text_.capacity());
}

void JsonWriter::grow(std::size_t length)
{
    const std::size_t needed = end_ + length;
    // Doubling keeps reallocations few; the moved block is handed to preferHugePages again.
    if (needed > text_.capacity()) {
        text_.reserve(std::max(text_.capacity() * 2, needed));
        preferHugePages(text_.data(), text_.capacity());
    }
    // A block at a time: its zeros are still in the cache when the text overwrites them.
    constexpr std::size_t block = 64 * 1024;
    // Size grows by at least 64 KiB but never past capacity, so resize does not reallocate, and
    // needed ≤ capacity keeps the requested room inside. Example: capacity 1 MiB, size 0, needed
    // 10 resizes to 65536.
    text_.resize(std::min(text_.capacity(), std::max(needed, text_.size() + block)));
}

void JsonWriter::put(std::string_view text)
{
    // room may reallocate, so the pointer is taken from it before copying, and end_ moves on
    // after.
    std::memcpy(room(text.size()), text.data(), text.size());
    end_ += text.size();
}

void JsonWriter::putString(std::string_view utf8)
{
    // Names and most values need no escape: they go in at once.
    const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // The same set as appendJsonString's direct branch; a single byte outside it sends the
        // whole string through the escaping path.
        return u >= 0x20 && u <= 0x7F && c != '"' && c != '\\' && c != '/';
    });
    if (plain) {
        put('"');
        put(utf8);
        put('"');
        return;
    }
    std::string escaped;
    appendJsonString(escaped, utf8);
    // escaped already holds both quotes.
    put(escaped);
}

void JsonWriter::open(char bracket)
{
    separate();
    put(bracket);
    // The container's first item takes no comma.
    needsComma_ = false;
}

void JsonWriter::close(char bracket)
{
    put(bracket);
    // A sibling after the closed container gets a comma.
    needsComma_ = true;
}

void JsonWriter::key(std::string_view name)
{
    separate();
    putString(name);
    put(':');
    // The value after the colon takes no comma; nothing checks that one follows.
    needsComma_ = false;
}

void JsonWriter::string(std::string_view utf8)
{
    separate();
    putString(utf8);
    needsComma_ = true;
}

void JsonWriter::null()
{
    separate();
    put("null");
    needsComma_ = true;
}

void JsonWriter::raw(std::string_view json)
{
    separate();
    put(json);
    needsComma_ = true;
}

void JsonWriter::integer(int64_t value)
{
    separate();
    constexpr std::size_t longest = 20;  // -9223372036854775808
    char* at = room(longest);
    end_ += static_cast<std::size_t>(std::to_chars(at, at + longest, value).ptr - at);
    needsComma_ = true;
}

void JsonWriter::virgule0(double value)
{
    separate();
    // The same test as appendVirgule0's integral branch, so both give the same bytes.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        // Integral, as coordinates are: its digits and ".0", written in place.
        constexpr std::size_t longest = 18;  // -999999999999999.0
        char* at = room(longest);
        char* end = std::to_chars(at, at + longest, static_cast<int64_t>(value)).ptr;
        // Below 1e15 the sign and digits take at most 16 characters, leaving the two for ".0"
        // inside the 18 reserved.
        end[0] = '.';
        end[1] = '0';
        end_ += static_cast<std::size_t>(end + 2 - at);
    } else {
        std::string text;
        appendVirgule0(text, value);
        put(text);
    }
    needsComma_ = true;
}

void JsonWriter::coordinate(double value)
{
    separate();
    char* at = room(longestNumber);
    char* end = writtenWhole(value) ? std::to_chars(at, at + longestNumber, static_cast<int64_t>(value)).ptr
                                    : shortest(at, at + longestNumber, value);
    end_ += static_cast<std::size_t>(end - at);
    needsComma_ = true;
}

void JsonWriter::coordinate0(double value)
{
    // The return comes before separate because virgule0 calls separate itself; calling it twice
    // would write two commas.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        virgule0(value);
        return;
    }
    separate();
    char* at = room(longestNumber);
    // Whole values of 1e15 and above also come here, so they get to_chars's shortest form without
    // ".0".
    end_ += static_cast<std::size_t>(shortest(at, at + longestNumber, value) - at);
    needsComma_ = true;
}

std::string JsonWriter::takeLine()
{
    put("\r\n");
    // Drops the zeroed room after end_, so the returned string holds only the text.
    text_.resize(end_);
    end_ = 0;
    // The next line starts with no comma.
    needsComma_ = false;
    return std::move(text_);
}

}  // namespace tracewell
