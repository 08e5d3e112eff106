#pragma once
// Character encodings of the text files we read: UTF-8, UTF-16 and Windows-1252, all turned into
// UTF-8, which is what the rest of the program holds.

#include "foundations/utf8.hpp"

#include <string>

namespace tracewell {

// The text of a file as UTF-8: a byte-order mark selects UTF-8 or UTF-16 (little or big endian)
// and is dropped; without one the bytes are UTF-8, or Windows-1252 when they are not valid UTF-8.
// Unpaired UTF-16 surrogates become U+FFFD.
std::string decodeFileText(std::string bytes);

}  // namespace tracewell
