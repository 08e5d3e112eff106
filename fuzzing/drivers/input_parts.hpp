#pragma once
// How a target that reads several files takes them from one input: cut at NUL bytes.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tracewell {

// Exactly `count` parts: the last one takes the rest, missing ones are empty.
std::vector<std::string_view> inputParts(std::string_view input, std::size_t count);

}  // namespace tracewell
