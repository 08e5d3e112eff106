/*
 * Checks that jsonNumber reads number text into a JsonNumber variant. Integers that fit stay
 * uint64_t or int64_t, any other number becomes the double its text rounds to, and values past the
 * double range give no result. A fixed table covers the edge cases, and a seeded random sweep
 * compares decimals bit for bit with std::from_chars.
 */
#include "formats/json/json_number.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

using namespace tracewell;

namespace {

// Reference reading by the standard library. Its result code is not checked, because the sweep
// only builds well-formed decimals that stay in range.
double fromChars(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Compares the bits rather than using ==, so -0.0 and 0.0 count as different.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(JsonNumber, IntegersStayIntegersAndEveryOtherNumberIsTheNearestDouble)
{
    const struct {
        const char* text;
        JsonNumber value;
    } cases[] = {
        {"512", uint64_t{512}},
        {"-5", int64_t{-5}},
        {"18446744073709551615", uint64_t{18446744073709551615u}},
        {"18446744073709551616", 18446744073709551616.0},
        {"123.0", 123.0},
        {"-0.0", -0.0},
        {"0.1", 0.1},
        {"2.675", 2.675},
        {"123456789012345.6", 123456789012345.6},  // 16 digits
        {"9007199254740993.0", 9007199254740992.0},  // 2^53 + 1, halfway: to even
        {"0.000000000000001", 1e-15},
        {"1.5e3", 1500.0},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
    };
    for (const auto& c : cases) {
        const auto number = jsonNumber(c.text);
        ASSERT_TRUE(number) << c.text;
        // The alternative is checked first: 123.0 must come back as a double even though its value
        // is whole, and 2^64 must switch from integer to double.
        ASSERT_EQ(number->index(), c.value.index()) << c.text;
        if (const double* d = std::get_if<double>(&*number))
            EXPECT_TRUE(sameBits(*d, std::get<double>(c.value))) << c.text << " gave " << *d;
        else
            EXPECT_EQ(*number, c.value) << c.text;
    }
    // Past the largest double nothing is returned, while the matching tiny exponents above
    // underflow to a signed zero.
    EXPECT_FALSE(jsonNumber("1e400"));
    EXPECT_FALSE(jsonNumber("-1.0e309"));
}

// Decimals of every length up to and past the 15 digits read exactly, against the C++ library's
// correctly rounded reading.
TEST(JsonNumber, DecimalsOfAnyLengthReadAsTheLibraryReadsThem)
{
    // Fixed seed 7, so the 200000 texts are the same on every run.
    std::mt19937_64 random(7);
    for (int k = 0; k < 200'000; ++k) {
        // 1 to 17 digits on each side, and the first digit is 1 to 9, so no text has a leading
        // zero, which JSON forbids.
        const int integerDigits = 1 + static_cast<int>(random() % 17);
        const int fractionDigits = 1 + static_cast<int>(random() % 17);
        std::string text = random() % 2 ? "-" : "";
        text += static_cast<char>('1' + random() % 9);
        for (int d = 1; d < integerDigits; ++d)
            text += static_cast<char>('0' + random() % 10);
        text += '.';
        for (int d = 0; d < fractionDigits; ++d)
            text += static_cast<char>('0' + random() % 10);
        const auto number = jsonNumber(text);
        ASSERT_TRUE(number && std::holds_alternative<double>(*number)) << text;
        ASSERT_TRUE(sameBits(std::get<double>(*number), fromChars(text))) << text;
    }
}
