#pragma once
// Numbers as the text formats write them and every format reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tracewell {

// At most 15 significant digits, trailing zeros dropped, no point for whole values, fixed notation
// from 0.00001 up and exponent form below (5E-6), always a point whatever the locale.
std::string yoloNumber(double value);

// The whole field as a finite decimal number ("0.5", "-3", "5E-6", ".5"); nothing for anything
// else, an empty field included.
std::optional<double> decimalNumber(std::string_view field);

// The whole field as a decimal 32-bit integer ("12", "-1", "+3"); nothing for anything else.
std::optional<int32_t> decimalInteger(std::string_view field);

}  // namespace tracewell
