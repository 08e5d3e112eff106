#pragma once
// Character encodings of the text files we read: UTF-8, UTF-16 and Windows-1252, all turned into
// UTF-8, which is what the rest of the program holds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tracewell {

// The code point starting at byte `i` of `text` and its length in bytes; nothing when the bytes
// there are not a well-formed UTF-8 sequence (overlong forms, surrogates and truncations included).
std::optional<std::pair<uint32_t, std::size_t>> decodeUtf8At(std::string_view text, std::size_t i);

bool isValidUtf8(std::string_view text);

void appendUtf8(std::string& out, uint32_t codePoint);

// The text of a file as UTF-8: a byte-order mark selects UTF-8 or UTF-16 (little or big endian)
// and is dropped; without one the bytes are UTF-8, or Windows-1252 when they are not valid UTF-8.
// Unpaired UTF-16 surrogates become U+FFFD.
std::string decodeFileText(std::string bytes);

}  // namespace tracewell
