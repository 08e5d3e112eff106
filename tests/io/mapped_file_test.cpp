/*
 * Checks that MappedFile shows a file's bytes, keeps writes to them out of the file, gives an
 * empty file as an empty view, and fails on a missing path or a folder with an error naming it.
 */
#include "io/mapped_file.hpp"

#include "io/file_io.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tracewell;

TEST(MappedFile, TheBytesOfTheFileWritesStayPrivate)
{
    TempDir tmp;
    writeTextFile(tmp / "f.txt", "abc\r\n");
    {
        const MappedFile mapped(tmp / "f.txt");
        const auto bytes = mapped.bytes();
        ASSERT_EQ(std::string(bytes.begin(), bytes.end()), "abc\r\n");
        // The mapping closes at the brace below, and only then is the file read again.
        bytes[0] = 'X';
    }
    EXPECT_EQ(readFileText(tmp / "f.txt"), "abc\r\n");

    writeTextFile(tmp / "empty.txt", "");
    EXPECT_TRUE(MappedFile(tmp / "empty.txt").bytes().empty());
}

TEST(MappedFile, AMissingFileOrAFolderIsAnErrorNamingIt)
{
    TempDir tmp;
    // One path that does not exist, and one that is the temporary folder itself.
    for (const auto& path : {tmp / "missing.json", tmp.path()}) {
        try {
            const MappedFile mapped(path);
            ADD_FAILURE() << "mapped " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
}
