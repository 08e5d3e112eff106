/*
 * Reads and writes numbers for the text formats. yoloNumber prints a double with 15 significant
 * digits in a locale-free form, and decimalNumber and decimalInteger accept a field only when all
 * of it parses. writesAs and pixelOfNormalised chain the two, so a pixel derived from a YOLO
 * coordinate is snapped to the whole pixel an export would have written as that same text.
 */
#include "formats/common/text_numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace tracewell {

namespace {

constexpr int significantDigits = 15;

// A leading '+' is a sign like '-', which from_chars does not take.
std::string_view withoutPlus(std::string_view field)
{
    // The '+' is stripped only when a digit or other non-sign character follows. "+-3", "++3" and
    // a lone "+" keep it, so from_chars rejects them.
    if (field.size() > 1 && field[0] == '+' && field[1] != '-' && field[1] != '+')
        field.remove_prefix(1);
    return field;
}

}  // namespace

std::string yoloNumber(double value)
{
    if (value == 0)
        return "0";
    char buffer[64];
    // d.dddddddddddddde±XX: the rounded significant digits and the decimal exponent, locale-free.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significantDigits - 1);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // Infinity and NaN are returned as to_chars spells them.
    if (ec != std::errc() || !std::isfinite(value))
        return std::string(text);

    std::string out;
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    // "1.25000000000000e+02" yields digits "125000…", which are trimmed to "125", with exponent 2.
    std::string digits(1, text[0]);
    digits += text.substr(2, e - 2);
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Exponent form: 5e-6 gives "5E-6" and 1e15 gives "1E15".
    if (exponent < -5 || exponent >= significantDigits) {
        out += digits[0];
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // The exponent plus one digits stand before the point. "15" with exponent 3 pads to
        // "1500"; "125" with exponent 1 gives "12.5".
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

bool writesAs(double value, double written)
{
    return decimalNumber(yoloNumber(value)) == written;
}

double pixelOfNormalised(double normalised, int32_t size)
{
    const double product = normalised * size;
    const double whole = std::nearbyint(product);
    // Fifteen significant digits leave a whole pixel at most a few units of the last place away.
    if (whole != product && std::abs(whole - product) < 1e-6 * std::max(1.0, std::abs(product)) &&
        writesAs(whole * (1.0 / size), normalised))
        return whole;
    return product;
}

std::optional<double> decimalNumber(std::string_view field)
{
    field = withoutPlus(field);
    double value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check rejects trailing text such as "0.5x", and the finiteness check rejects "inf"
    // and "nan", which from_chars accepts.
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int32_t> decimalInteger(std::string_view field)
{
    field = withoutPlus(field);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Values outside the 32-bit range fail through ec, as does any trailing text.
    if (ec != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

}  // namespace tracewell
