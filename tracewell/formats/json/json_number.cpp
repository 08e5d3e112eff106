#include "formats/json/json_number.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace tracewell {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a number from_chars found out of range is too big (rather than too small): its first
// significant digit stands at a positive power of ten. The exponent is read saturated, as it may
// have any number of digits.
bool tooBig(std::string_view text)
{
    const std::size_t e = std::min(text.find_first_of("eE"), text.size());
    long long exponent = 0;
    if (e < text.size()) {
        std::size_t k = e + 1;
        const bool negative = text[k] == '-';
        if (text[k] == '+' || text[k] == '-')
            ++k;
        for (; k < text.size() && exponent < 1'000'000'000; ++k)
            exponent = exponent * 10 + (text[k] - '0');
        if (negative)
            exponent = -exponent;
    }
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return false;
    // 12.3e5 stands at 10^(2 + 5); 0.0012e5 at 10^(-2 + 5).
    const long long place = first < point ? static_cast<long long>(point - first)
                                          : -static_cast<long long>(first - point - 1);
    return place + exponent > 0;
}

template <typename Integer>
std::optional<Integer> integer(std::string_view text)
{
    Integer value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<JsonNumber> jsonNumber(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c) || c == '-'; })) {
        if (text.front() == '-') {
            if (const auto value = integer<int64_t>(text))
                return *value;
        } else if (const auto value = integer<uint64_t>(text)) {
            return *value;
        }
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (tooBig(text))
            return std::nullopt;
        return text.front() == '-' ? -0.0 : 0.0;
    }
    return value;
}

}  // namespace tracewell
