#pragma once
// Reading JSON files, ours and other tools': RapidJSON's DOM keeps member order, duplicate members
// and every digit of numbers. Anything not as expected throws JsonFormatError, whose text the
// imports append to their format error message.

#include "formats/common/text_numbers.hpp"

#include <rapidjson/document.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tracewell {

struct JsonFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks the nesting (a text nested deeper than the parser's stack allows is refused) and rewrites
// zeros with an exponent the parser would refuse as too big. Throws JsonFormatError.
void prepareJsonText(std::span<char> text);

// The parser's error as JsonFormatError: its message and where it stopped, or, for a number too big
// for a double (which stops the parse), where that number starts.
[[noreturn]] void throwParseError(rapidjson::ParseResult result, std::optional<std::size_t> tooBigAt);

// A parsed JSON text. The values point into the text it keeps, so it is neither copied nor moved.
class ParsedJson {
public:
    explicit ParsedJson(std::string text);  // throws JsonFormatError
    ParsedJson(const ParsedJson&) = delete;
    ParsedJson& operator=(const ParsedJson&) = delete;

    const rapidjson::Value& root() const { return document_; }

private:
    std::string text_;
    rapidjson::Document document_;
};

// The text of a JSON file as UTF-8 (see decodeFileText), with its line breaks dropped: the lines of
// the file are joined with nothing between them. Throws std::runtime_error when it cannot be read.
std::string readJsonFileText(const std::filesystem::path& file);

// The text readJsonFileText gives for a file of these bytes, when it is these very bytes (UTF-8,
// maybe after its BOM, with line breaks only at the end): then it is read where the bytes are.
std::optional<std::span<char>> jsonTextInPlace(std::span<char> bytes);

// The text form of a value: a string's content; a number in shortest decimal form, so 1, 1.0 and
// "1" all give "1"; "true", "false", "null"; nothing ("") for an object or an array.
std::string textForm(const rapidjson::Value& value);


// Checked access; `what` names the value in the error ("\"regions\"", "an annotation").
const rapidjson::Value& asObject(const rapidjson::Value& value, std::string_view what);
const rapidjson::Value& asArray(const rapidjson::Value& value, std::string_view what);
// The text form as a decimal integer (12, 12.0 and "12" give 12; 12.5 fails).
int32_t integerOf(const rapidjson::Value& value, std::string_view what);
// The text form parsed as a decimal number ("12.5", 12.5 and 1.25e1 give 12.5).
double decimalNumberOf(const rapidjson::Value& value, std::string_view what);

// The first member of `object` named `name`, or nullptr.
const rapidjson::Value* findMember(const rapidjson::Value& object, std::string_view name);

inline std::string_view nameOf(const rapidjson::Value::Member& member)
{
    return {member.name.GetString(), member.name.GetStringLength()};
}

}  // namespace tracewell
