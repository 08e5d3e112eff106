#include "formats/json/json_reader.hpp"

#include "formats/json/json_number_events.hpp"
#include "formats/common/text_encoding.hpp"
#include "io/file_io.hpp"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

namespace tracewell {

namespace {

// The parser recurses once per level: a file nested a hundred thousand deep would overflow the
// stack, so nesting is measured first. No file of ours or of the usual tools comes near the limit.
constexpr std::size_t maximumNesting = 1000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number whose digits are all zeros is zero whatever its exponent, yet the parser refuses one
// with an exponent above 308 (\"0e400\") as too big: such a zero is rewritten as "0" or "0.0" (with
// its sign) followed by blanks. Returns where the number ends.
std::size_t simplifyZero(std::span<char> text, std::size_t start)
{
    const std::string_view view(text.data(), text.size());
    // The number as the parser reads it: -? digits (. digits)? ([eE] [+-]? digits)?
    const auto digitsFrom = [&text](std::size_t i) {
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i;
    };
    const std::size_t digits = start + (text[start] == '-' ? 1 : 0);
    std::size_t i = digitsFrom(digits);
    if (i == digits)
        return std::max(i, start + 1);  // not a number: the parser says so
    bool allZeros = view.find_first_not_of('0', digits) >= i;
    bool fraction = false;
    if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
        const std::size_t end = digitsFrom(i + 1);
        allZeros = allZeros && view.find_first_not_of('0', i + 1) >= end;
        fraction = true;
        i = end;
    }
    bool exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t end = digitsFrom(j);
        if (end > j) {
            exponent = true;
            i = end;
        }
    }
    const std::string_view zero = fraction ? "0.0" : "0";
    if (allZeros && exponent && i - digits >= zero.size()) {
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(digits), text.begin() + static_cast<std::ptrdiff_t>(i), ' ');
        std::copy(zero.begin(), zero.end(), text.begin() + static_cast<std::ptrdiff_t>(digits));
    }
    return i;
}

}  // namespace

void prepareJsonText(std::span<char> text)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maximumNesting)
                throw JsonFormatError("arrays and objects nested more than " + std::to_string(maximumNesting) +
                                      " deep (at character " + std::to_string(i) + ")");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (c == '-' || isDigit(c)) {
            // Only a number with an exponent may need rewriting: the others are passed at once.
            std::size_t end = i + 1;
            while (end < text.size() && (isDigit(text[end]) || text[end] == '.'))
                ++end;
            if (end < text.size() && (text[end] == 'e' || text[end] == 'E'))
                end = simplifyZero(text, i);
            i = end - 1;
        }
    }
}

ParsedJson::ParsedJson(std::string text) : text_(std::move(text))
{
    prepareJsonText(std::span<char>(text_));
    rapidjson::ParseResult result;
    std::optional<std::size_t> tooBigAt;
    auto parse = [&](rapidjson::Document& document) {
        // In place, a number's text is where it stands in text_.
        const char* start = text_.data();
        NumbersConverted handler(document,
                                 [start](const char* number, rapidjson::SizeType) { return static_cast<std::size_t>(number - start); });
        // In place: the strings of the document stay in text_ instead of being copied one by one.
        rapidjson::InsituStringStream stream(text_.data());
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, handler);
        tooBigAt = handler.tooBigAt;
        return !result.IsError();
    };
    document_.Populate(parse);
    if (result.IsError() || tooBigAt)
        throwParseError(result, tooBigAt);
}

void throwParseError(rapidjson::ParseResult result, std::optional<std::size_t> tooBigAt)
{
    if (tooBigAt)
        result.Set(rapidjson::kParseErrorNumberTooBig, *tooBigAt);
    throw JsonFormatError(std::string(rapidjson::GetParseError_En(result.Code())) + " (at character " +
                          std::to_string(result.Offset()) + ")");
}

std::optional<std::span<char>> jsonTextInPlace(std::span<char> bytes)
{
    const std::string_view whole(bytes.data(), bytes.size());
    if (whole.starts_with("\xFF\xFE") || whole.starts_with("\xFE\xFF"))
        return std::nullopt;
    const std::size_t start = whole.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::size_t end = whole.size();
    while (end > start && (whole[end - 1] == '\r' || whole[end - 1] == '\n'))
        --end;
    const std::string_view text = whole.substr(start, end - start);
    if (text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos || !isValidUtf8(text))
        return std::nullopt;
    return bytes.subspan(start, end - start);
}

std::string readJsonFileText(const std::filesystem::path& file)
{
    std::string text = decodeFileText(readFileText(file));
    // Files written on one line have a single line break, at the end: found by two fast searches.
    const std::size_t first = std::min(text.find('\r'), text.find('\n'));
    if (first != std::string::npos)
        text.erase(std::remove_if(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                                  [](char c) { return c == '\r' || c == '\n'; }),
                   text.end());
    return text;
}

std::string textForm(const rapidjson::Value& value)
{
    char buffer[40];
    switch (value.GetType()) {
    case rapidjson::kStringType:
        return {value.GetString(), value.GetStringLength()};
    case rapidjson::kNumberType:
        if (value.IsInt64())
            return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value.GetInt64()).ptr};
        if (value.IsUint64())
            return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value.GetUint64()).ptr};
        return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value.GetDouble()).ptr};
    case rapidjson::kTrueType:
        return "true";
    case rapidjson::kFalseType:
        return "false";
    case rapidjson::kNullType:
        return "null";
    default:
        return {};
    }
}

const rapidjson::Value& asObject(const rapidjson::Value& value, std::string_view what)
{
    if (!value.IsObject())
        throw JsonFormatError(std::string(what) + " is not an object");
    return value;
}

const rapidjson::Value& asArray(const rapidjson::Value& value, std::string_view what)
{
    if (!value.IsArray())
        throw JsonFormatError(std::string(what) + " is not an array");
    return value;
}

int32_t integerOf(const rapidjson::Value& value, std::string_view what)
{
    const std::string text = textForm(value);
    if (const auto integer = decimalInteger(text))
        return *integer;
    throw JsonFormatError(std::string(what) + ": \"" + text + "\" is not a valid integer value");
}

double decimalNumberOf(const rapidjson::Value& value, std::string_view what)
{
    // A number's text form reads back as the very same double, so it is taken as it is.
    if (value.IsNumber())
        return value.GetDouble();
    const std::string form = textForm(value);
    if (const auto number = decimalNumber(form))
        return *number;
    throw JsonFormatError(std::string(what) + ": \"" + form + "\" is not a valid number");
}

const rapidjson::Value* findMember(const rapidjson::Value& object, std::string_view name)
{
    for (const auto& member : object.GetObject())
        if (nameOf(member) == name)
            return &member.value;
    return nullptr;
}

}  // namespace tracewell
