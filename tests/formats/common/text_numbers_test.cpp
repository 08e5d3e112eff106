/*
 * Checks the text number helpers against fixed expectations. yoloNumber must print a double as
 * plain or exponent text. decimalNumber and decimalInteger must read only complete signed number
 * text and give nothing otherwise. pixelOfNormalised must turn a normalised field and an image
 * size into a pixel. Each table row becomes one parameterised test, named through CaseName.
 */
#include "formats/common/text_numbers.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// One row: name is the test name, and value printed by yoloNumber must equal text exactly.
struct NumberCase {
    std::string name;
    double value;
    std::string text;
};

class YoloNumber : public testing::TestWithParam<NumberCase> {};

}  // namespace

// Compares strings, so every digit, sign and exponent letter of the expected text matters.
TEST_P(YoloNumber, IsWrittenAsTheTextFilesHaveIt)
{
    EXPECT_EQ(yoloNumber(GetParam().value), GetParam().text);
}

// The rows mark the switch between forms. 0.00001 still prints plain, but 0.000005, below it,
// becomes 5E-6. 123456789012345 prints plain, but 1e15, sixteen whole digits, becomes 1E15. The
// thirds rows expect fifteen significant digits, with 2/3 rounded up at the last one.
INSTANTIATE_TEST_SUITE_P(
    Values, YoloNumber,
    testing::Values(NumberCase{"zero", 0.0, "0"}, NumberCase{"whole", 1.0, "1"},
                    NumberCase{"whole with zeros", 1200.0, "1200"}, NumberCase{"half", 0.5, "0.5"},
                    NumberCase{"negative", -0.25, "-0.25"},
                    NumberCase{"fifteen digits", 40 * (1.0 / 480), "0.0833333333333333"},
                    NumberCase{"rounded up at the fifteenth digit", 2.0 / 3, "0.666666666666667"},
                    NumberCase{"smallest fixed", 0.00001, "0.00001"},
                    NumberCase{"fixed with leading zeros", 0.000012345, "0.000012345"},
                    NumberCase{"exponent below 0.00001", 0.000005, "5E-6"},
                    NumberCase{"exponent with digits", 0.0000012345, "1.2345E-6"},
                    NumberCase{"negative exponent form", -0.000005, "-5E-6"},
                    NumberCase{"largest fixed", 123456789012345.0, "123456789012345"},
                    NumberCase{"exponent for sixteen whole digits", 1e15, "1E15"},
                    NumberCase{"long value above one", 1.0 / 3 + 1, "1.33333333333333"}),
    CaseName());

// Accepted forms include a leading '+' and a missing integer part as in ".5".
TEST(TextFields, DecimalsAndIntegers)
{
    EXPECT_EQ(decimalNumber("0.5"), 0.5);
    EXPECT_EQ(decimalNumber("-3"), -3.0);
    EXPECT_EQ(decimalNumber("+0.25"), 0.25);
    EXPECT_EQ(decimalNumber("5E-6"), 0.000005);
    EXPECT_EQ(decimalNumber(".5"), 0.5);
    // Each of these must be refused: empty text, letters, a decimal comma, trailing junk, a
    // leading space, inf and nan, a value past the double range, or two signs.
    for (const char* bad : {"", "abc", "0,5", "0.5x", " 0.5", "inf", "nan", "1e999", "+-1", "--1"})
        EXPECT_FALSE(decimalNumber(bad)) << bad;

    EXPECT_EQ(decimalInteger("12"), 12);
    EXPECT_EQ(decimalInteger("+3"), 3);
    EXPECT_EQ(decimalInteger("-1"), -1);
    // A decimal point, a trailing space and an eleven-digit value must not read as an integer.
    for (const char* bad : {"", "1.0", "x", "2 ", "99999999999"})
        EXPECT_FALSE(decimalInteger(bad)) << bad;
}

// field is the normalised text as a file holds it, size the image dimension, and pixel the exact
// result expected.
struct NormalisedCase {
    std::string name;
    std::string field;
    int32_t size;
    double pixel;
};

class PixelOfNormalised : public testing::TestWithParam<NormalisedCase> {};

TEST_P(PixelOfNormalised, WholeWhereOurExportWritesTheNumberSoElseTheProduct)
{
    // The field is dereferenced unchecked, so every row's field must be text that decimalNumber
    // accepts.
    EXPECT_EQ(pixelOfNormalised(*decimalNumber(GetParam().field), GetParam().size), GetParam().pixel);
}

// Only the fifteen-digit form gives a whole 40 for 480. The six-digit "0.083333" keeps the raw
// product, about 39.99984, not 40. The last row shows that a real half pixel, 8.5, is not rounded
// away.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelOfNormalised,
    testing::Values(NormalisedCase{"our fifteen digits of a whole pixel", "0.0833333333333333", 480, 40},
                    NormalisedCase{"a whole product", "0.5", 640, 320},
                    NormalisedCase{"just off a pixel in doubles", "0.1", 640, 64},
                    NormalisedCase{"between pixels", "0.25", 2, 0.5},
                    NormalisedCase{"six digits of another tool", "0.083333", 480, 0.083333 * 480},
                    NormalisedCase{"fraction of a pixel kept", "0.17708333333333331", 48, 8.5}),
    CaseName());
