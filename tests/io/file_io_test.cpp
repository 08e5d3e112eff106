/*
 * Tests the file helpers: `writeFileAtomically`, line splitting and joining, and `readFirstLine`.
 * An atomic write replaces the file or, on failure, leaves the old one. It counts as done only if
 * no temporary file is left in the folder, which the tests check by counting directory entries.
 * Links are followed to the file they name, even through a chain or to a file not yet there. A
 * target that is not a regular file, or a loop of links, is refused with a reason in the exception
 * text.
 */
#include "io/file_io.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tracewell;

namespace fs = std::filesystem;

TEST(FileIo, AtomicWriteReplacesAndLeavesNoTemporary)
{
    TempDir tmp;
    writeTextFile(tmp / "out.json", "old");
    writeFileAtomically(tmp / "out.json", "new content");
    EXPECT_EQ(readTextFile(tmp / "out.json"), "new content");
    // Only out.json remains, so the temporary file used for the write is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST(FileIo, FailedWriteKeepsThePreviousFile)
{
    TempDir tmp;
    writeTextFile(tmp / "out.json", "old");
    // A missing parent folder is an error; parents are not created.
    EXPECT_THROW(writeFileAtomically(tmp / "missing" / "out.json", "x"), std::runtime_error);
    // A folder where the file should go: the rename fails, the temporary is cleaned up.
    fs::create_directories(tmp / "dir.json" / "inside");
    EXPECT_THROW(writeFileAtomically(tmp / "dir.json", "x"), std::runtime_error);
    EXPECT_EQ(readTextFile(tmp / "out.json"), "old");
    // The two entries are out.json and the folder dir.json, so neither failure left a temporary
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2);
}

TEST(FileIo, AtomicWriteFollowsLinksToTheFileTheyName)
{
    TempDir tmp;
    fs::create_directories(tmp / "real");
    writeTextFile(tmp / "real" / "out.json", "old");
    // The link's relative target resolves against the link's own folder, tmp.
    fs::create_symlink("real/out.json", tmp / "relative.json");
    fs::create_symlink(tmp / "relative.json", tmp / "chain.json");
    // This link's target does not exist yet; the write creates it.
    fs::create_symlink("real/new.json", tmp / "dangling.json");
    for (const char* link : {"relative.json", "chain.json"}) {
        writeFileAtomically(tmp / link, link);
        // The link itself is not replaced by a regular file.
        EXPECT_TRUE(fs::is_symlink(tmp / link)) << link;
        EXPECT_EQ(readTextFile(tmp / "real" / "out.json"), link);
    }
    writeFileAtomically(tmp / "dangling.json", "made");
    EXPECT_TRUE(fs::is_symlink(tmp / "dangling.json"));
    EXPECT_EQ(readTextFile(tmp / "real" / "new.json"), "made");
    // The temporary files went beside the real files, and none is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "real"), fs::directory_iterator()), 2);
    // tmp holds real, relative.json, chain.json and dangling.json.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 4);
}

TEST(FileIo, AtomicWriteRefusesWhatIsNotARegularFile)
{
    TempDir tmp;
    ASSERT_EQ(mkfifo((tmp / "pipe.json").c_str(), 0600), 0);
    fs::create_symlink("pipe.json", tmp / "to_pipe.json");
    fs::create_symlink("/dev/null", tmp / "to_null.json");
    fs::create_directory(tmp / "folder.json");
    fs::create_symlink("loop_b.json", tmp / "loop_a.json");
    fs::create_symlink("loop_a.json", tmp / "loop_b.json");
    // Each file to write, with text that the exception message must contain.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"pipe.json", "not a regular file"},       {"to_pipe.json", "not a regular file"},
        {"to_null.json", "not a regular file"},    {"folder.json", "not a regular file"},
        {"loop_a.json", "too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        try {
            writeFileAtomically(tmp / c.name, "x");
            ADD_FAILURE() << c.name << " was written";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // The refused targets are left as they were.
    EXPECT_TRUE(fs::is_fifo(tmp / "pipe.json"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(tmp / "to_null.json"));
    // tmp holds pipe, to_pipe, to_null, folder, loop_a and loop_b, with no temporary file added.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 6);
}

TEST(FileIo, LinesAndFirstLine)
{
    // Lines may end in CRLF or LF, and a last line without an end is kept.
    EXPECT_EQ(splitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // A final line end adds no empty line after it, so only the blank line between remains.
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    // Every line, the last included, is followed by CRLF.
    EXPECT_EQ(joinLinesCrLf({"x", "y"}), "x\r\ny\r\n");

    TempDir tmp;
    // A missing file and an empty file both give no first line.
    EXPECT_FALSE(readFirstLine(tmp / "none.txt"));
    writeTextFile(tmp / "empty.txt", "");
    EXPECT_FALSE(readFirstLine(tmp / "empty.txt"));
    writeTextFile(tmp / "two.txt", "/data/photos\r\nmore\r\n");
    // The first line comes back without its CRLF.
    EXPECT_EQ(readFirstLine(tmp / "two.txt"), "/data/photos");
}
