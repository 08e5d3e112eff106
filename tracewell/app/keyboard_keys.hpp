#pragma once
// The window's keys, one table for the About box and `tracewell --help` (the README shows the same).

#include <cstdint>
#include <string>
#include <vector>

namespace tracewell {

struct KeyLine {
    std::string keys;  // the key or keys, as the keyboard names them in that language
    std::string does;  // what they do
};

// In the order a newcomer needs them, in the language `langue` (0 French, else English).
std::vector<KeyLine> keyboardKeys(int32_t langue);

// The table as text, one key per line: two spaces, the keys padded to one column, what they do.
std::string keyboardHelp(int32_t langue);

}  // namespace tracewell
