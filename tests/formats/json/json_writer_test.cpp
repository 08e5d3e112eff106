/*
 * Checks JSON output. Strings are escaped to pure ASCII, and virgule0 and coordinate numbers are
 * written in fixed forms. The writer puts commas only between sibling values, its text does not
 * depend on the locale, and it does not depend on the size reserved ahead either. Each free
 * function is checked against the matching JsonWriter method. takeLine returns the text so far
 * plus CR LF, and the writer can then write another line.
 */
#include "formats/json/json_writer.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>

using namespace tracewell;

namespace {

// utf8 is the input, and written is the expected text without its surrounding quotes.
struct EscapeCase {
    std::string name;
    std::string utf8;
    std::string written;
};

class JsonStringEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringEscapes, WritesPureAscii)
{
    std::string out;
    appendJsonString(out, GetParam().utf8);
    EXPECT_EQ(out, "\"" + GetParam().written + "\"");
    JsonWriter w;
    w.string(GetParam().utf8);
    // A lone value taken as a line gets CR LF after it, with nothing before.
    EXPECT_EQ(w.takeLine(), "\"" + GetParam().written + "\"\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringEscapes,
    testing::Values(EscapeCase{"plain ASCII and DEL as they are", "cat 1~\x7F", "cat 1~\x7F"},
                    EscapeCase{"quote backslash slash", "a\"b\\c/d", "a\\\"b\\\\c\\/d"},
                    EscapeCase{"named controls", "\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
                    EscapeCase{"other controls in upper-case hex", std::string("\x01\x1f\0", 3), "\\u0001\\u001F\\u0000"},
                    EscapeCase{"accented letters", "été", "\\u00E9t\\u00E9"},
                    EscapeCase{"three-byte character", "€", "\\u20AC"},
                    EscapeCase{"beyond U+FFFF as a surrogate pair", "\xF0\x9F\x98\x80", "\\uD83D\\uDE00"},
                    EscapeCase{"a byte that is not UTF-8", "a\xE9z", "a\\uFFFDz"},
                    EscapeCase{"markers of old files pass unchanged", "$$£x££$", "$$\\u00A3x\\u00A3\\u00A3$"}),
    CaseName{});

struct NumberCase {
    std::string name;
    double value;
    std::string written;
};

class Virgule0 : public testing::TestWithParam<NumberCase> {};

TEST_P(Virgule0, GeneralFormatWithAPointAlways)
{
    EXPECT_EQ(virgule0(GetParam().value), GetParam().written);
    JsonWriter w;
    w.virgule0(GetParam().value);
    EXPECT_EQ(w.takeLine(), GetParam().written + "\r\n");
}

// Fifteen significant digits: 1234.56789012345678 becomes 1234.56789012346, and 0.1 + 0.2 becomes
// 0.3. Whole values gain .0. From 1e15 an upper-case E form is used, still with a point in the
// mantissa.
INSTANTIATE_TEST_SUITE_P(Cases, Virgule0,
                         testing::Values(NumberCase{"integral", 12, "12.0"}, NumberCase{"negative integral", -3, "-3.0"},
                                         NumberCase{"zero", 0, "0.0"}, NumberCase{"half", 200.5, "200.5"},
                                         NumberCase{"fifteen significant digits", 1234.56789012345678, "1234.56789012346"},
                                         NumberCase{"binary noise rounded away", 0.1 + 0.2, "0.3"},
                                         NumberCase{"largest without exponent", 999999999999999.0, "999999999999999.0"},
                                         NumberCase{"exponent keeps a point", 1.5e20, "1.5E20"},
                                         NumberCase{"integral mantissa with exponent", 1e15, "1.0E15"},
                                         NumberCase{"tiny", 1.25e-7, "1.25E-7"}),
                         CaseName{});

// written and written0 differ only for whole values, where coordinate0 adds .0.
struct CoordinateCase {
    std::string name;
    double value;
    std::string written;   // by coordinate
    std::string written0;  // by coordinate0
};

class Coordinates : public testing::TestWithParam<CoordinateCase> {};

// Whole values print as they always did; any other reads back to the very same double.
TEST_P(Coordinates, WholeAsBeforeOthersShortestExact)
{
    std::string out;
    appendCoordinate(out, GetParam().value);
    EXPECT_EQ(out, GetParam().written);
    JsonWriter w;
    w.beginArray();
    w.coordinate(GetParam().value);
    w.coordinate0(GetParam().value);
    w.endArray();
    EXPECT_EQ(w.takeLine(), "[" + GetParam().written + "," + GetParam().written0 + "]\r\n");
    // Reading both texts back with stod proves that no digit was lost.
    EXPECT_EQ(std::stod(GetParam().written), GetParam().value);
    EXPECT_EQ(std::stod(GetParam().written0), GetParam().value);
}

// Unlike virgule0, 0.1 + 0.2 needs seventeen digits here to read back the same double. Very small
// and very large values use a lower-case e with a signed exponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, Coordinates,
    testing::Values(CoordinateCase{"whole", 12, "12", "12.0"}, CoordinateCase{"negative whole", -1, "-1", "-1.0"},
                    CoordinateCase{"zero", 0, "0", "0.0"}, CoordinateCase{"half", 12.5, "12.5", "12.5"},
                    CoordinateCase{"labelme's thirds", 233.33333333333331, "233.33333333333331", "233.33333333333331"},
                    CoordinateCase{"more than fifteen digits", 0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
                    CoordinateCase{"tiny", 1.25e-7, "1.25e-07", "1.25e-07"},
                    CoordinateCase{"huge whole", 1e300, "1e+300", "1e+300"}),
    CaseName{});

// A user setting with a decimal comma must not reach the file.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(Virgule0Locale, PointUnderADecimalCommaLocale)
{
    // Installs the comma facet for C++ stream formatting, and keeps the previous global locale to
    // restore.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    // The C locale name is copied, because a later setlocale call may overwrite the returned
    // string.
    std::string cLocale = std::setlocale(LC_NUMERIC, nullptr);
    // Tries system locales with a decimal comma in turn. If none is installed, only the C++ facet
    // is tested.
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name))
            break;
    const std::string half = virgule0(200.5);
    const std::string fine = virgule0(1234.56789012345678);
    std::string coordinate;
    appendCoordinate(coordinate, 12.25);
    // Both locales are restored before any check, so later tests run with the original settings
    // even if these fail.
    std::setlocale(LC_NUMERIC, cLocale.c_str());
    std::locale::global(previous);
    EXPECT_EQ(half, "200.5");
    EXPECT_EQ(fine, "1234.56789012346");
    EXPECT_EQ(coordinate, "12.25");
}

TEST(JsonWriter, CompactNestingWithCommasOnlyBetweenValues)
{
    JsonWriter w;
    w.beginObject();
    w.key("a");
    w.beginArray();
    w.integer(1);
    w.virgule0(2);
    w.beginArray();
    w.endArray();
    w.beginObject();
    w.endObject();
    w.endArray();
    w.key("b/c");
    w.string("x");
    w.key("n");
    w.integer(-7);
    w.endObject();
    // No comma follows a key or precedes a closing bracket, empty containers stay empty, and the
    // key "b/c" has its slash escaped like any string.
    EXPECT_EQ(w.takeLine(), "{\"a\":[1,2.0,[],{}],\"b\\/c\":\"x\",\"n\":-7}\r\n");
}

// The text is written into memory taken ahead: any expected size, too small or none, gives the
// same text, and the writer can be used again once its text is taken.
TEST(JsonWriter, SameTextWhateverTheExpectedSize)
{
    // Extreme integers, long reals and escaped strings are repeated 300 times, so the text far
    // outgrows the smaller reserved sizes.
    const auto write = [](JsonWriter& w) {
        w.beginArray();
        for (int i = 0; i < 300; ++i) {
            w.integer(i % 2 == 0 ? INT64_MIN : INT64_MAX);
            w.virgule0(-999999999999999.0);
            w.virgule0(0.1 + 0.2);
            w.string("\xC3\xA9t\xC3\xA9 / \"x\"");
        }
        w.endArray();
    };
    std::string texts[3];
    // 0 reserves nothing, 7 far too little, and 1 << 20 more than the text needs.
    std::size_t expected[3] = {0, 7, 1 << 20};
    for (int k = 0; k < 3; ++k) {
        JsonWriter w(expected[k]);
        write(w);
        texts[k] = w.takeLine();
        // Writing again after takeLine must give the same text, so each new line starts empty.
        write(w);
        EXPECT_EQ(w.takeLine(), texts[k]);
    }
    // The start shows both integer extremes, a negative fifteen-digit real with .0, 0.3 and an
    // escaped string in order.
    EXPECT_TRUE(texts[0].starts_with("[-9223372036854775808,-999999999999999.0,0.3,\"\\u00E9t\\u00E9 \\/ \\\"x\\\"\",9223372036854775807,"));
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(texts[2], texts[0]);
}

}  // namespace
