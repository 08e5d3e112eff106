#include "io/folder_order.hpp"

#include <algorithm>
#include <cstdint>
#include <locale.h>
#include <wctype.h>

namespace tracewell {

namespace {

// Bytes of the UTF-8 sequence `lead` starts; 0 for a byte that starts none.
std::size_t sequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return lead < 0xF5 ? 4 : 0;
}

// UTF-8 as UTF-16 code units. A byte that does not start a valid sequence becomes a lone low
// surrogate of its own (as a name Windows could not hold), so every name still has one place.
std::u16string utf16CodeUnits(const std::string& text)
{
    std::u16string units;
    units.reserve(text.size());
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < text.size();) {
        const uint8_t lead = byte(i);
        std::size_t length = sequenceLength(lead);
        for (std::size_t k = 1; k < length; ++k)
            if (!continuation(i + k))
                length = 0;
        char32_t code = 0;
        if (length == 1)
            code = lead;
        else if (length > 1) {
            code = lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k)
                code = (code << 6) | (byte(i + k) & 0x3F);
            const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
            if (overlong || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
                length = 0;
        }
        if (length == 0) {
            units.push_back(static_cast<char16_t>(0xDC00 + lead));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return units;
}

// NTFS upper-cases each code unit alone with its own table, which follows Unicode's simple
// upper-case mapping of the basic plane; surrogates stay as they are.
char16_t upperCodeUnit(char16_t unit)
{
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (unit >= 0xD800 && unit < 0xE000)
        return unit;
    if (unicode == static_cast<locale_t>(nullptr))
        return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 0x20) : unit;
    const wint_t upper = towupper_l(unit, unicode);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

std::u16string listingKey(const std::string& name)
{
    std::u16string key = utf16CodeUnits(name);
    std::transform(key.begin(), key.end(), key.begin(), upperCodeUnit);
    return key;
}

}  // namespace

bool listedBefore(const std::string& a, const std::string& b)
{
    const std::u16string keyA = listingKey(a);
    const std::u16string keyB = listingKey(b);
    return keyA != keyB ? keyA < keyB : a < b;
}

void sortAsListed(std::vector<std::string>& names)
{
    std::vector<std::pair<std::u16string, std::string>> keyed;
    keyed.reserve(names.size());
    for (std::string& name : names)
        keyed.emplace_back(listingKey(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

}  // namespace tracewell
