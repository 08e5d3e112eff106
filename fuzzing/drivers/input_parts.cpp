/*
 * Splits on NUL bytes into exactly count parts: for count 3, "a\0b\0c\0d" gives "a", "b" and
 * "c\0d", while "a" gives "a", "" and "".
 */
#include "drivers/input_parts.hpp"

namespace tracewell {

std::vector<std::string_view> inputParts(std::string_view input, std::size_t count)
{
    std::string_view rest = input;
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t cut = rest.find('\0');
        if (cut == std::string_view::npos)
            break;
        parts.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    parts.push_back(rest);
    parts.resize(count);
    return parts;
}

}  // namespace tracewell
