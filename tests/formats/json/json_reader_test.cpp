/*
 * Checks the JSON reading layer. decodeFileText turns file bytes into UTF-8, and readJsonFileText
 * and jsonTextInPlace give the text with its line breaks gone. ParsedJson must keep member order
 * and duplicates, bound nesting depth, read numbers exactly and throw JsonFormatError with a
 * character position. textForm, integerOf, decimalNumberOf, asObject and asArray read values and
 * name the field in their errors.
 */
#include "formats/json/json_reader.hpp"

#include "formats/common/text_encoding.hpp"
#include "support/case_name.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracewell;

namespace {

// bytes is the file content as stored, and utf8 the text expected from it.
struct DecodeCase {
    std::string name;
    std::string bytes;
    std::string utf8;
};

class FileTextDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(FileTextDecoding, GivesUtf8)
{
    EXPECT_EQ(decodeFileText(GetParam().bytes), GetParam().utf8);
}

// A BOM selects UTF-8 or a UTF-16 byte order; after a UTF-8 BOM, bad bytes are replaced, not
// reinterpreted. Without a BOM, bytes that do not form valid UTF-8, an overlong form included, are
// read as Windows-1252. The UTF-16 rows give an explicit length because they contain zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileTextDecoding,
    testing::Values(DecodeCase{"UTF-8 without BOM", "\"\xC3\xA9t\xC3\xA9\"", "\"été\""},
                    DecodeCase{"UTF-8 BOM dropped", "\xEF\xBB\xBF{\"a\":\"\xC3\xA9\"}", "{\"a\":\"é\"}"},
                    DecodeCase{"UTF-8 BOM, malformed bytes replaced", "\xEF\xBB\xBF\xBF.\xE9", "\xEF\xBF\xBD.\xEF\xBF\xBD"},
                    DecodeCase{"UTF-16 LE", std::string("\xFF\xFE{\0\xE9\0}\0", 8), "{é}"},
                    DecodeCase{"UTF-16 BE", std::string("\xFE\xFF\0{\0\xE9\0}", 8), "{é}"},
                    DecodeCase{"UTF-16 surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
                    DecodeCase{"UTF-16 unpaired surrogate", std::string("\xFF\xFE\x3D\xD8x\0", 6), "\xEF\xBF\xBDx"},
                    DecodeCase{"not UTF-8: Windows-1252", "caf\xE9 \x80 \x9C", "café € œ"},
                    DecodeCase{"overlong form is not UTF-8", "\xC0\xAF", "À¯"}),
    CaseName{});

// CR LF and bare LF are both removed, the trailing break too. A missing file throws rather than
// giving empty text.
TEST(ReadJsonFileText, LineBreaksAreDroppedAsTheLinesAreJoined)
{
    TempDir tmp;
    writeTextFile(tmp / "f.json", "{\"a\":\r\n[1,\n2]}\r\n");
    EXPECT_EQ(readJsonFileText(tmp / "f.json"), "{\"a\":[1,2]}");
    EXPECT_THROW(readJsonFileText(tmp / "missing.json"), std::runtime_error);
}

// A file read in place gives the very text readJsonFileText gives; one that would need a change
// is not read in place.
TEST(JsonTextInPlace, IsTheFileTextWhenNoChangeIsNeeded)
{
    TempDir tmp;
    // Already UTF-8 text, with at most a BOM and trailing line breaks, can be read in place. A
    // break inside the text, Windows-1252 bytes, UTF-16 or a bad byte after a BOM all need new
    // text, so no view is given.
    const struct {
        std::string bytes;
        bool inPlace;
    } cases[] = {{"{\"a\":[1,2]}", true},
                 {"{\"a\":\"\xC3\xA9\"}\r\n", true},
                 {"\xEF\xBB\xBF{\"a\":1}\n\n", true},
                 {"", true},
                 {"{\"a\":\r\n1}\r\n", false},
                 {"{\"a\":\"caf\xE9\"}", false},
                 {std::string("\xFF\xFE{\0}\0", 6), false},
                 {"\xEF\xBB\xBF\xBF", false}};
    for (const auto& c : cases) {
        // A copy, because jsonTextInPlace takes a writable span; the row's own bytes are kept to
        // be written to the file.
        std::string bytes = c.bytes;
        const auto text = jsonTextInPlace(std::span<char>(bytes));
        ASSERT_EQ(text.has_value(), c.inPlace) << c.bytes;
        if (text) {
            writeTextFile(tmp / "f.json", c.bytes);
            // A view must hold exactly the characters that the file-reading path produces.
            EXPECT_EQ(std::string(text->begin(), text->end()), readJsonFileText(tmp / "f.json"));
        }
    }
}

TEST(ParsedJson, KeepsMemberOrderAndDuplicateMembers)
{
    // Member b appears twice and both are kept in document order, while findMember returns the
    // first, whose value is 1.
    const ParsedJson json("{\"b\":1,\"a\":2,\"b\":3}");
    std::string seen;
    for (const auto& member : json.root().GetObject())
        seen += std::string(nameOf(member)) + textForm(member.value);
    EXPECT_EQ(seen, "b1a2b3");
    EXPECT_EQ(textForm(*findMember(json.root(), "b")), "1");
}

// Deep nesting is refused with a message before the parser could run out of stack; brackets inside
// strings do not count.
TEST(ParsedJson, NestingDeeperThanTheLimitIsRefusedWithAMessage)
{
    // n opening brackets then n closing ones give depth n, and 1000 is the deepest accepted.
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(ParsedJson(nested(1000)));
    // Five thousand brackets inside a string, after an escaped quote, must not count, so the depth
    // scan has to follow strings and their escapes.
    EXPECT_NO_THROW(ParsedJson("[\"" + std::string(5000, '[') + "\\\"\"]"));
    // Both just past and far past the limit fail at the 1001st bracket, index 1000 counting from
    // zero.
    for (const std::size_t depth : {std::size_t{1001}, std::size_t{100'000}}) {
        try {
            const ParsedJson json(nested(depth));
            ADD_FAILURE() << "no error for " << depth << " levels";
        } catch (const JsonFormatError& e) {
            EXPECT_STREQ(e.what(), "arrays and objects nested more than 1000 deep (at character 1000)");
        }
    }
}

// Zero with any exponent or any number of decimals is zero; other numbers keep their value.
TEST(ParsedJson, ZeroWithAnExponentOrManyDecimalsIsZero)
{
    const std::string manyDecimals = "0." + std::string(40, '0');
    // Entries 0 to 5 spell zero in different ways, some with exponents far out of range. Entry 9
    // is a string, so its text is kept as written.
    const ParsedJson json("[0e400, -0.00E+30, 0E0202, " + manyDecimals + ", -" + manyDecimals +
                          "e-9, 0.0, 10e2, 1.5e3, 0.000000000000000000000000001, \"0e400\"]");
    const auto& values = json.root();
    for (rapidjson::SizeType k = 0; k < 6; ++k) {
        EXPECT_EQ(values[k].GetDouble(), 0.0) << k;
        // Only entries 1 and 4 are written with a minus sign, and they must come back as negative
        // zero.
        EXPECT_EQ(std::signbit(values[k].GetDouble()), k == 1 || k == 4) << k;
    }
    // Whole reals drop their fraction in textForm: 10e2 gives 1000.
    EXPECT_EQ(textForm(values[6]), "1000");
    EXPECT_EQ(textForm(values[7]), "1500");
    EXPECT_EQ(values[8].GetDouble(), 1e-27);
    EXPECT_EQ(textForm(values[9]), "0e400");

    // Each lacks digits where JSON needs them, before or after an exponent marker or on either
    // side of a point, or has a second point.
    for (const char* notNumbers : {"[-ee53]", "[0e]", "[-e5]", "[.0e5]", "[0.0000000000000000000000000.0]", "[0.e5]"})
        EXPECT_THROW(ParsedJson{notNumbers}, JsonFormatError) << notNumbers;
}

// Every number keeps its exact value: integers while they fit 64 bits, any other number as the
// nearest double (its text form names that double), whatever its digits and exponent; one too big
// for a double is refused.
struct NumberCase {
    std::string name;
    std::string json;
    std::string text;  // "" when the number is refused as too big
};

class NumberValue : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberValue, IsTheNearestOrRefused)
{
    // Wrapped in an array so that any number is a complete document; character 1 in the expected
    // message is where the number begins, just after the bracket.
    const std::string json = "[" + GetParam().json + "]";
    if (GetParam().text.empty()) {
        try {
            const ParsedJson parsed(json);
            ADD_FAILURE() << "parsed as " << textForm(parsed.root()[0]);
        } catch (const JsonFormatError& e) {
            EXPECT_STREQ(e.what(), "Number too big to be stored in double. (at character 1)");
        }
    } else {
        const ParsedJson parsed(json);
        EXPECT_EQ(textForm(parsed.root()[0]), GetParam().text);
    }
}

// An integer -0 stays an integer and prints 0, while -0.0 is a double and prints -0. 110 fives are
// about 5.56e109, so e190 gives about 5.56e299, in range, but e270 would give about 5.56e379, past
// the largest double.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberValue,
    testing::Values(
        NumberCase{"largest 64-bit unsigned", "18446744073709551615", "18446744073709551615"},
        NumberCase{"above 64 bits the nearest double", "18446744073709551617", "18446744073709551616"},
        NumberCase{"smallest 64-bit signed", "-9223372036854775808", "-9223372036854775808"},
        NumberCase{"minus zero integer", "-0", "0"},
        NumberCase{"minus zero real", "-0.0", "-0"},
        NumberCase{"exact expansion of 0.1", "0.1000000000000000055511151231257827021181583404541015625", "0.1"},
        NumberCase{"halfway rounds to even", "9007199254740993.0", "9007199254740992"},
        NumberCase{"hard rounding near the smallest normal", "2.2250738585072012e-308", "2.2250738585072014e-308"},
        NumberCase{"largest double", "1.7976931348623157e308", "1.7976931348623157e+308"},
        NumberCase{"smallest subnormal", "5e-324", "5e-324"},
        NumberCase{"below the smallest subnormal", "2e-324", "0"},
        NumberCase{"underflow keeps the sign", "-1e-400", "-0"},
        NumberCase{"many digits, exponent in range", std::string(110, '5') + "e190", "5.555555555555556e+299"},
        NumberCase{"many digits, exponent past the range", std::string(110, '5') + "e270", ""},
        NumberCase{"many fraction zeros, large exponent", "0." + std::string(400, '0') + "1e300", "1e-101"},
        NumberCase{"800 fraction digits, negative exponent", "0." + std::string(800, '1') + "e-100", "1.1111111111111112e-101"},
        // The parser measures the integer part before the exponent.
        NumberCase{"integer part past the range, negative exponent", std::string(400, '1') + "e-300", ""},
        NumberCase{"exponent of a thousand digits below", "0.5e-" + std::string(1000, '9'), "0"},
        NumberCase{"exponent of a thousand digits above", "0.5e" + std::string(1000, '9'), ""},
        NumberCase{"exponent past 308", "1e309", ""},
        NumberCase{"rounds up past the largest double", "1.7976931348623159e308", ""},
        NumberCase{"zero with a large exponent", "0e400", "0"}),
    CaseName{});

TEST(ParsedJson, ErrorsSayWhatAndWhere)
{
    try {
        const ParsedJson json("{\"a\":}");
        FAIL() << "parsed";
    } catch (const JsonFormatError& e) {
        // Position 5 is the closing brace, where a value was expected after the colon.
        EXPECT_EQ(std::string(e.what()), "Invalid value. (at character 5)");
    }
    // Text after a complete document is also an error.
    EXPECT_THROW(ParsedJson("{} x"), JsonFormatError);
}

struct TextFormCase {
    std::string name;
    std::string json;
    std::string text;
};

class TextForm : public testing::TestWithParam<TextFormCase> {};

TEST_P(TextForm, OfTheValue)
{
    const ParsedJson json("[" + GetParam().json + "]");
    EXPECT_EQ(textForm(json.root()[0]), GetParam().text);
}

// Strings give their unescaped content, reals their shortest form without a needless fraction, and
// an object gives empty text.
INSTANTIATE_TEST_SUITE_P(Cases, TextForm,
                         testing::Values(TextFormCase{"integer", "1", "1"}, TextFormCase{"integral real", "1.0", "1"},
                                         TextFormCase{"string", "\"1\"", "1"}, TextFormCase{"real", "12.50", "12.5"},
                                         TextFormCase{"exponent", "125e-1", "12.5"}, TextFormCase{"negative", "-4", "-4"},
                                         TextFormCase{"big integer", "12345678901234567890", "12345678901234567890"},
                                         TextFormCase{"true", "true", "true"}, TextFormCase{"null", "null", "null"},
                                         TextFormCase{"escaped string", "\"\\u00e9\\/\"", "é/"},
                                         TextFormCase{"object has none", "{\"a\":1}", ""}),
                         CaseName{});

TEST(Conversions, IntegersFromTheirTextForm)
{
    // integerOf takes integers, whole reals and strings holding integer text. Each entry from
    // index 4 on must throw: 12.5, "x", 3e10, the empty string, " 1" and null.
    const ParsedJson json("[12, 12.0, \"12\", \"-3\", 12.5, \"x\", 3e10, \"\", \" 1\", null]");
    const auto& a = json.root();
    EXPECT_EQ(integerOf(a[0], "v"), 12);
    EXPECT_EQ(integerOf(a[1], "v"), 12);
    EXPECT_EQ(integerOf(a[2], "v"), 12);
    EXPECT_EQ(integerOf(a[3], "v"), -3);
    for (rapidjson::SizeType k = 4; k < a.Size(); ++k)
        EXPECT_THROW(integerOf(a[k], "v"), JsonFormatError) << k;
    try {
        integerOf(a[4], "\"cx\"");
    } catch (const JsonFormatError& e) {
        // The message starts with the label given by the caller, then quotes the value's text
        // form.
        EXPECT_EQ(std::string(e.what()), "\"cx\": \"12.5\" is not a valid integer value");
    }
}

TEST(Conversions, DecimalNumbersFromNumbersOrText)
{
    // decimalNumberOf takes numbers and number text, exponent form included. Other strings, "nan",
    // booleans and arrays throw.
    const ParsedJson json("[12.5, \"13.5\", 7, \"1e2\", \"x\", true, \"nan\", [1]]");
    const auto& a = json.root();
    EXPECT_EQ(decimalNumberOf(a[0], "v"), 12.5);
    EXPECT_EQ(decimalNumberOf(a[1], "v"), 13.5);
    EXPECT_EQ(decimalNumberOf(a[2], "v"), 7.0);
    EXPECT_EQ(decimalNumberOf(a[3], "v"), 100.0);
    for (rapidjson::SizeType k = 4; k < a.Size(); ++k)
        EXPECT_THROW(decimalNumberOf(a[k], "v"), JsonFormatError) << k;
}

TEST(Conversions, TypeChecksNameTheValue)
{
    const ParsedJson json("{\"regions\":[]}");
    // The root is an object and passes. regions holds an array, so asObject refuses it under the
    // given label, and asArray refuses the root object.
    EXPECT_NO_THROW(asObject(json.root(), "the file"));
    try {
        asObject(*findMember(json.root(), "regions"), "\"regions\"");
        FAIL();
    } catch (const JsonFormatError& e) {
        EXPECT_EQ(std::string(e.what()), "\"regions\" is not an object");
    }
    EXPECT_THROW(asArray(json.root(), "the file"), JsonFormatError);
}

}  // namespace
