#pragma once
// UTF-8, the encoding of every text the program holds.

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

}  // namespace tracewell
