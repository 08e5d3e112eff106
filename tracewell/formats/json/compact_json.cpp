/*
 * Serialises a RapidJSON value to compact text. The writer's ASCII target encoding escapes
 * non-ASCII characters, and ExactNumbers replaces RapidJSON's double formatting with the shortest
 * round-trip text from to_chars.
 */
#include "formats/json/compact_json.hpp"

#include <rapidjson/encodings.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>

namespace tracewell {

namespace {

using AsciiWriter = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>>;

// RapidJSON's own doubles are not always the shortest text; ours are.
class ExactNumbers : public AsciiWriter {
public:
    using AsciiWriter::AsciiWriter;

    bool Double(double d)
    {
        char buffer[40];
        // Two bytes are held back for the ".0" that may follow.
        char* end = std::to_chars(buffer, buffer + sizeof buffer - 2, d).ptr;
        // Whole doubles below 1e16 print as plain integers, so 3.0 becomes "3.0" to stay a real
        // number.
        if (d == std::trunc(d) && std::fabs(d) < 1e16) {
            *end++ = '.';
            *end++ = '0';
        }
        // RawValue emits the text unchanged as a number token.
        return RawValue(buffer, static_cast<std::size_t>(end - buffer), rapidjson::kNumberType);
    }
};

}  // namespace

std::string compactJson(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    ExactNumbers writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace tracewell
