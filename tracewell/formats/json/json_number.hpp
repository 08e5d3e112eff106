#pragma once
// The value of a JSON number, converted here rather than by RapidJSON: its correctly rounded
// conversion reads past the end of its table of powers of ten for some numbers with many digits
// and a large exponent, and its plain one is not correctly rounded.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace tracewell {

// An integer without point or exponent while it fits 64 bits, as RapidJSON keeps it; any other
// number as the nearest double (zero, with its sign, below the smallest one).
using JsonNumber = std::variant<int64_t, uint64_t, double>;

// `text` follows the JSON number grammar; nothing when it is too big for a double.
std::optional<JsonNumber> jsonNumber(std::string_view text);

}  // namespace tracewell
