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

// A normalised coordinate of a YOLO line times the picture's size (width or height): the whole
// pixel whose export writes this very number when there is one (0.0833333333333333 of 480 is 40,
// not 39.99999999999998), else the product as it is.
double pixelOfNormalised(double normalised, int32_t size);

// Whether `value`, written as yoloNumber writes it, reads back as `written`.
bool writesAs(double value, double written);

// The whole field as a finite decimal number ("0.5", "-3", "5E-6", ".5"); nothing for anything
// else, an empty field included.
std::optional<double> decimalNumber(std::string_view field);

// The whole field as a decimal 32-bit integer ("12", "-1", "+3"); nothing for anything else.
std::optional<int32_t> decimalInteger(std::string_view field);

}  // namespace tracewell
