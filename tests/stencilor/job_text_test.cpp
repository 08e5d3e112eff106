/*
 * Tests the text helpers used for job files. splitLine keeps the empty piece after a final
 * separator. toInteger reads an optional sign and digits after leading blanks, ignores what
 * follows, and gives nothing on overflow or when there are no digits. readLines strips LF and CRLF
 * line ends, writes a message to the error stream for a missing file and returns nullopt.
 * integerAt takes a zero-based line index and reports it 1-based.
 */
#include "stencilor/job_text.hpp"

#include "support/case_name.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace tracewell;

namespace {

struct SplitCase {
    std::string name;
    std::string text;
    std::vector<std::string> pieces;
};

class SplitLine : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLine, KeepsThePieceAfterTheLastSeparator)
{
    // Every case splits at '|'.
    EXPECT_EQ(splitLine(GetParam().text, '|'), GetParam().pieces);
}

// N separators always give N+1 pieces, so "||" gives three empty pieces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLine,
    testing::Values(SplitCase{"polygon line", "10|20|30|40|50|60|", {"10", "20", "30", "40", "50", "60", ""}},
                    SplitCase{"no separator", "abc", {"abc"}}, SplitCase{"empty", "", {""}},
                    SplitCase{"only separators", "||", {"", "", ""}},
                    SplitCase{"no final separator", "1|2", {"1", "2"}}),
    CaseName());

struct IntegerCase {
    std::string name;
    std::string text;
    std::optional<int32_t> value;
};

class ToInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ToInteger, ReadsLeadingDigitsOnly)
{
    EXPECT_EQ(toInteger(GetParam().text), GetParam().value);
}

// The smallest value is written as -2147483647 - 1 because the literal 2147483648 does not fit in
// int. For "0x1F", reading stops at the x after the zero.
INSTANTIATE_TEST_SUITE_P(Cases, ToInteger,
                         testing::Values(IntegerCase{"plain", "255", 255}, IntegerCase{"blanks before", " \t 42", 42},
                                         IntegerCase{"plus", "+7", 7}, IntegerCase{"minus", "-3", -3},
                                         IntegerCase{"trailing text ignored", "12abc", 12},
                                         IntegerCase{"trailing blank ignored", "30 ", 30},
                                         IntegerCase{"decimal part ignored", "12.9", 12},
                                         IntegerCase{"leading zeros", "007", 7},
                                         IntegerCase{"largest", "2147483647", 2147483647},
                                         IntegerCase{"smallest", "-2147483648", -2147483647 - 1},
                                         IntegerCase{"too large", "2147483648", std::nullopt},
                                         IntegerCase{"too small", "-2147483649", std::nullopt},
                                         IntegerCase{"far too large", "99999999999999999999999", std::nullopt},
                                         IntegerCase{"empty", "", std::nullopt},
                                         IntegerCase{"blank", "   ", std::nullopt},
                                         IntegerCase{"sign only", "-", std::nullopt},
                                         IntegerCase{"letters", "abc", std::nullopt},
                                         IntegerCase{"blank after sign", "- 5", std::nullopt},
                                         IntegerCase{"hexadecimal reads its zero", "0x1F", 0}),
                         CaseName());

TEST(ReadLines, LineEndsAndFinalBreak)
{
    TempDir tmp;
    writeTextFile(tmp / "crlf.txt", "a\r\nb\r\n");
    // The last line needs no final break.
    writeTextFile(tmp / "lf.txt", "a\nb");
    // A blank line between two others comes back as an empty string.
    writeTextFile(tmp / "blank.txt", "a\r\n\r\nb\n");
    // A lone CR is not a line end and stays inside the line.
    writeTextFile(tmp / "lone-cr.txt", "a\rb\n");
    std::ostringstream err;
    EXPECT_EQ(readLines(tmp / "crlf.txt", err), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(readLines(tmp / "lf.txt", err), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(readLines(tmp / "blank.txt", err), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(readLines(tmp / "lone-cr.txt", err), (std::vector<std::string>{"a\rb"}));
    // Readable files write nothing to the error stream.
    EXPECT_EQ(err.str(), "");
}

TEST(ReadLines, MissingFileIsReportedAndGivesNothing)
{
    TempDir tmp;
    // Runs from inside the empty temporary folder, so the relative path names a file that does not
    // exist, and the message repeats the path as given.
    WorkingDirectory inside(tmp.path());
    std::ostringstream err;
    EXPECT_EQ(readLines("polygons/a.jpg.txt", err), std::nullopt);
    EXPECT_EQ(err.str(), "Could not open the file - 'polygons/a.jpg.txt'\n");
}

TEST(IntegerAt, NamesFileAndLineOfABadNumber)
{
    // Leading blanks are skipped and reading stops at the bar.
    EXPECT_EQ(integerAt(" 12|", "params.txt", 2), 12);
    try {
        integerAt("x", "polygons/a.jpg.txt", 4);
        FAIL() << "no error";
    } catch (const JobError& e) {
        EXPECT_STREQ(e.what(), "Error in 'polygons/a.jpg.txt', line 5: 'x' is not an integer");
    }
}

}  // namespace
