/*
 * Checks the language code kept in langue.txt in a given folder. A missing, empty or malformed
 * first line reads as 0, and the code is written as one CRLF-ended line. A folder that does not
 * exist is neither created nor reported.
 */
#include "app/language_file.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

TEST(LanguageFile, MissingFileIsFrench)
{
    TempDir dir;
    EXPECT_EQ(readLanguageFile(dir.path()), 0);
}

TEST(LanguageFile, ReadsTheCodeOnTheFirstLine)
{
    struct Case {
        const char* content;
        int32_t langue;
    };
    // Only a whole number on the first line counts, and 2 is read as it stands. Letters, trailing
    // characters or a value too large for int32 all give 0.
    const Case cases[] = {
        {"1\r\n", 1}, {"0\r\n", 0}, {"1", 1}, {"2\r\n", 2}, {"1\r\nextra\r\n", 1},
        {"", 0}, {"\r\n", 0}, {"en\r\n", 0}, {"1x\r\n", 0}, {"99999999999\r\n", 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeTextFile(dir / "langue.txt", c.content);
        EXPECT_EQ(readLanguageFile(dir.path()), c.langue) << "content \"" << c.content << "\"";
    }
}

TEST(LanguageFile, WritesOneLineEndingInCrLf)
{
    TempDir dir;
    writeTextFile(dir / "langue.txt", "1\r\n");
    // Each write replaces the whole file.
    writeLanguageFile(dir.path(), 0);
    EXPECT_EQ(readTextFile(dir / "langue.txt"), "0\r\n");
    writeLanguageFile(dir.path(), 1);
    EXPECT_EQ(readTextFile(dir / "langue.txt"), "1\r\n");
}

TEST(LanguageFile, AFolderThatCannotBeWrittenIsSilent)
{
    TempDir dir;
    EXPECT_NO_THROW(writeLanguageFile(dir / "missing" / "deeper", 1));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}
