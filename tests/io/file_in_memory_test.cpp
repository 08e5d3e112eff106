#include "io/file_in_memory.hpp"

#include "io/file_io.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>

using namespace tracewell;

TEST(FileInMemory, TheBytesOfTheFileWritesStayPrivate)
{
    TempDir tmp;
    writeTextFile(tmp / "f.txt", "abc\r\n");
    {
        const FileInMemory read(tmp / "f.txt");
        const auto bytes = read.bytes();
        ASSERT_EQ(std::string(bytes.begin(), bytes.end()), "abc\r\n");
        bytes[0] = 'X';
    }
    EXPECT_EQ(readFileText(tmp / "f.txt"), "abc\r\n");

    writeTextFile(tmp / "empty.txt", "");
    EXPECT_TRUE(FileInMemory(tmp / "empty.txt").bytes().empty());
}

// Another program may cut the file short while we read it: a mapping of the file would then end the
// process (SIGBUS) at its first page past the new end.
TEST(FileInMemory, AFileCutShortAfterwardsLeavesTheBytesRead)
{
    TempDir tmp;
    std::string text(5 * 1024 * 1024, ' ');
    std::iota(text.begin(), text.end(), 'a');
    writeTextFile(tmp / "big.json", text);
    const FileInMemory read(tmp / "big.json");
    std::filesystem::resize_file(tmp / "big.json", 0);
    const auto bytes = read.bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
}

TEST(FileInMemory, AMissingFileOrAFolderIsAnErrorNamingIt)
{
    TempDir tmp;
    for (const auto& path : {tmp / "missing.json", tmp.path()}) {
        try {
            const FileInMemory read(path);
            ADD_FAILURE() << "read " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
}
