#include "formats/json/json_number.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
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

// Most numbers of COCO files and the like are short decimals ("123.0", "-45.25"): at most 15
// digits, which an integer below 2^53 holds exactly, divided by a power of ten up to 10^22, also
// exact; one division rounds correctly, so the result is the nearest double, as from_chars gives.
std::optional<double> shortDecimal(std::string_view text)
{
    const bool negative = text.front() == '-';
    uint64_t digits = 0;
    int count = 0;
    int fractionDigits = -1;  // none until the point
    for (std::size_t k = negative ? 1 : 0; k < text.size(); ++k) {
        const char c = text[k];
        if (isDigit(c)) {
            if (++count > 15)
                return std::nullopt;
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else if (c == '.' && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            return std::nullopt;  // an exponent
        }
    }
    if (fractionDigits < 0)
        return std::nullopt;
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = static_cast<double>(digits) / powersOfTen[fractionDigits];
    return negative ? -value : value;
}

}  // namespace

std::optional<JsonNumber> jsonNumber(std::string_view text)
{
    if (const auto value = shortDecimal(text))
        return *value;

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
