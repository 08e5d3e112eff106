#include "io/file_io.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

TEST(FileIo, AtomicWriteReplacesAndLeavesNoTemporary)
{
    TempDir tmp;
    writeTextFile(tmp / "out.json", "old");
    writeFileAtomically(tmp / "out.json", "new content");
    EXPECT_EQ(readTextFile(tmp / "out.json"), "new content");
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST(FileIo, FailedWriteKeepsThePreviousFile)
{
    TempDir tmp;
    writeTextFile(tmp / "out.json", "old");
    EXPECT_THROW(writeFileAtomically(tmp / "missing" / "out.json", "x"), std::runtime_error);
    // A folder where the file should go: the rename fails, the temporary is cleaned up.
    fs::create_directories(tmp / "dir.json" / "inside");
    EXPECT_THROW(writeFileAtomically(tmp / "dir.json", "x"), std::runtime_error);
    EXPECT_EQ(readTextFile(tmp / "out.json"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2);
}

TEST(FileIo, LinesAndFirstLine)
{
    EXPECT_EQ(splitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(joinLinesCrLf({"x", "y"}), "x\r\ny\r\n");

    TempDir tmp;
    EXPECT_FALSE(readFirstLine(tmp / "none.txt"));
    writeTextFile(tmp / "empty.txt", "");
    EXPECT_FALSE(readFirstLine(tmp / "empty.txt"));
    writeTextFile(tmp / "two.txt", "/data/photos\r\nmore\r\n");
    EXPECT_EQ(readFirstLine(tmp / "two.txt"), "/data/photos");
}
