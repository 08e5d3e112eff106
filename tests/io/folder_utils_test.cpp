/*
 * Tests the folder helpers, which return a bool for success rather than throwing. `createFolder`
 * makes a single level. `DelDir` removes a whole tree and treats a missing one as done.
 * `CopyFolder` copies a tree, or copies into a subfolder when the destination exists.
 * `linkOrCopyFolder` builds a new tree from a source, resolving links and copying where it cannot
 * link. `moveFolderInto` moves a folder under a destination. The cross-file-system cases use
 * /dev/shm and are skipped when it shares a device with the temporary folder.
 */
#include "io/folder_utils.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tracewell;

namespace fs = std::filesystem;

TEST(CreateFolder, ExistingMissingParentAndNew)
{
    TempDir tmp;
    fs::create_directory(tmp / "there");
    writeTextFile(tmp / "there" / "f.txt", "keep");
    // An existing folder counts as success, and its contents stay.
    EXPECT_TRUE(createFolder(tmp / "there"));
    EXPECT_EQ(readTextFile(tmp / "there" / "f.txt"), "keep");

    // Only the last level is made: a missing parent fails and is not created.
    EXPECT_FALSE(createFolder(tmp / "missing" / "child"));
    EXPECT_FALSE(fs::exists(tmp / "missing"));

    EXPECT_TRUE(createFolder(tmp / "new"));
    EXPECT_TRUE(fs::is_directory(tmp / "new"));
}

TEST(DelDir, MissingFolderIsAlreadyGone)
{
    TempDir tmp;
    // Deleting a folder that is not there succeeds.
    EXPECT_TRUE(DelDir(tmp / "nothing"));
    fs::create_directories(tmp / "tree" / "sub");
    writeTextFile(tmp / "tree" / "sub" / "f.txt", "x");
    // The folder goes with its subfolders and files.
    EXPECT_TRUE(DelDir(tmp / "tree"));
    EXPECT_FALSE(fs::exists(tmp / "tree"));
}

TEST(CopyFolder, ToANewFolderCopiesTheTree)
{
    TempDir tmp;
    fs::create_directories(tmp / "src" / "sub");
    writeTextFile(tmp / "src" / "a.txt", "A");
    writeTextFile(tmp / "src" / "sub" / "b.txt", "B");
    // Blanks around the source and a trailing separator are trimmed.
    EXPECT_TRUE(CopyFolder("  " + (tmp / "src").string() + "/ \t", (tmp / "dst").string()));
    EXPECT_EQ(readTextFile(tmp / "dst" / "a.txt"), "A");
    EXPECT_EQ(readTextFile(tmp / "dst" / "sub" / "b.txt"), "B");
}

TEST(CopyFolder, IntoAnExistingFolderMakesASubFolderAndOverwrites)
{
    TempDir tmp;
    fs::create_directories(tmp / "work");
    writeTextFile(tmp / "work" / "a.txt", "new");
    fs::create_directories(tmp / "dest" / "work");
    writeTextFile(tmp / "dest" / "work" / "a.txt", "old");
    writeTextFile(tmp / "dest" / "work" / "other.txt", "kept");
    // dest exists, so the copy goes into dest/work; the trailing separator on dest makes no
    // difference.
    EXPECT_TRUE(CopyFolder((tmp / "work").string(), (tmp / "dest").string() + "/"));
    EXPECT_EQ(readTextFile(tmp / "dest" / "work" / "a.txt"), "new");
    // Files only in the old copy are kept; those in both are overwritten.
    EXPECT_EQ(readTextFile(tmp / "dest" / "work" / "other.txt"), "kept");
}

TEST(CopyFolder, MissingSourceFails)
{
    TempDir tmp;
    EXPECT_FALSE(CopyFolder((tmp / "none").string(), (tmp / "dst").string()));
    // A failed copy creates no destination.
    EXPECT_FALSE(fs::exists(tmp / "dst"));
}

TEST(LinkOrCopyFolder, GivesTheSameTreeFollowingSymbolicLinks)
{
    TempDir tmp;
    fs::create_directories(tmp / "src" / "sub");
    writeTextFile(tmp / "src" / "a.jpg", "A");
    writeTextFile(tmp / "src" / "sub" / "b.jpg", "B");
    writeTextFile(tmp / "elsewhere.jpg", "E");
    // The link target is relative to src, so it resolves to tmp/elsewhere.jpg.
    fs::create_symlink("../elsewhere.jpg", tmp / "src" / "linked.jpg");
    ASSERT_TRUE(linkOrCopyFolder(tmp / "src", tmp / "dst"));
    EXPECT_EQ(readTextFile(tmp / "dst" / "a.jpg"), "A");
    EXPECT_EQ(readTextFile(tmp / "dst" / "sub" / "b.jpg"), "B");
    // The link is resolved: the new tree holds a regular file with the linked file's content.
    EXPECT_FALSE(fs::is_symlink(tmp / "dst" / "linked.jpg"));
    EXPECT_EQ(readTextFile(tmp / "dst" / "linked.jpg"), "E");
}

TEST(LinkOrCopyFolder, CopiesWhereNoLinkIsPossible)
{
    // /dev/shm is another file system than the temporary folder on most machines.
    TempDir tmp;
    struct stat shmFs {};
    struct stat tmpFs {};
    // Equal `st_dev` means one file system, where the copy path would not be exercised.
    if (stat("/dev/shm", &shmFs) != 0 || stat(tmp.path().c_str(), &tmpFs) != 0 || shmFs.st_dev == tmpFs.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    // The /dev/shm folder takes the temporary folder's name.
    const fs::path shm = fs::path("/dev/shm") / tmp.path().filename();
    fs::create_directories(shm);
    writeTextFile(shm / "a.jpg", "A");
    const bool done = linkOrCopyFolder(shm, tmp / "dst");
    // It is removed before any assertion, since a failed ASSERT returns at once and would leave
    // it.
    fs::remove_all(shm);
    ASSERT_TRUE(done);
    EXPECT_EQ(readTextFile(tmp / "dst" / "a.jpg"), "A");
}

TEST(LinkOrCopyFolder, RefusesAnExistingTargetAMissingSourceAndATargetInsideTheSource)
{
    TempDir tmp;
    fs::create_directories(tmp / "src");
    writeTextFile(tmp / "src" / "a.jpg", "A");
    fs::create_directories(tmp / "dst");
    // An existing target is refused, even an empty one, and nothing is copied into it.
    EXPECT_FALSE(linkOrCopyFolder(tmp / "src", tmp / "dst"));
    EXPECT_FALSE(fs::exists(tmp / "dst" / "a.jpg"));
    EXPECT_FALSE(linkOrCopyFolder(tmp / "none", tmp / "new"));
    // A target inside the source is refused and not created.
    EXPECT_FALSE(linkOrCopyFolder(tmp / "src", tmp / "src" / "images"));
    EXPECT_FALSE(fs::exists(tmp / "src" / "images"));
}

// A move within one file system keeps the very file (same inode: no bytes copied); across file
// systems it copies and leaves nothing behind; a name taken at the destination is refused untouched.
TEST(MoveFolderInto, RenamesOnOneFileSystemCopiesAcrossAndRefusesATakenName)
{
    TempDir tmp;
    fs::create_directories(tmp / "work" / "result" / "images");
    writeTextFile(tmp / "work" / "result" / "images" / "a.jpg", "A");
    fs::create_directories(tmp / "chosen");
    struct stat before {};
    // The inode is taken before the move, to prove that the same file, not a copy, arrives.
    stat((tmp / "work" / "result" / "images" / "a.jpg").c_str(), &before);
    ASSERT_TRUE(moveFolderInto(tmp / "work" / "result", tmp / "chosen"));
    struct stat after {};
    ASSERT_EQ(stat((tmp / "chosen" / "result" / "images" / "a.jpg").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_FALSE(fs::exists(tmp / "work" / "result"));

    fs::create_directories(tmp / "work" / "result");
    writeTextFile(tmp / "work" / "result" / "b.jpg", "B");
    // chosen/result now exists, so a second move is refused, and both sides stay as they were.
    EXPECT_FALSE(moveFolderInto(tmp / "work" / "result", tmp / "chosen"));
    EXPECT_TRUE(fs::exists(tmp / "work" / "result" / "b.jpg"));
    EXPECT_FALSE(fs::exists(tmp / "chosen" / "result" / "b.jpg"));

    // Only this last part needs a second file system; the checks above have already run.
    struct stat shmFs {};
    if (stat("/dev/shm", &shmFs) != 0 || shmFs.st_dev == before.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const fs::path shm = fs::path("/dev/shm") / tmp.path().filename();
    fs::create_directories(shm / "masks");
    writeTextFile(shm / "masks" / "a.png", "M");
    const bool moved = moveFolderInto(shm / "masks", tmp / "chosen");
    // Read before `remove_all`, which would otherwise hide whether the move left the source
    // behind.
    const bool left = fs::exists(shm / "masks");
    fs::remove_all(shm);
    ASSERT_TRUE(moved);
    EXPECT_EQ(readTextFile(tmp / "chosen" / "masks" / "a.png"), "M");
    EXPECT_FALSE(left);
}
