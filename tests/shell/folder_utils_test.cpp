/*
 * Tests the folder helpers: creating one folder level, deleting a tree, and copying a tree.
 * createFolder succeeds when the folder already exists, leaving its files alone, but fails without
 * making a missing parent. DelDir treats a missing folder as already deleted.
 */
#include "shell/folder_utils.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(CreateFolder, ExistingMissingParentAndNew)
{
    TempDir tmp;
    fs::create_directory(tmp / "there");
    writeTextFile(tmp / "there" / "f.txt", "keep");
    EXPECT_TRUE(createFolder(tmp / "there"));
    EXPECT_EQ(readTextFile(tmp / "there" / "f.txt"), "keep");

    EXPECT_FALSE(createFolder(tmp / "missing" / "child"));
    EXPECT_FALSE(fs::exists(tmp / "missing"));

    EXPECT_TRUE(createFolder(tmp / "new"));
    EXPECT_TRUE(fs::is_directory(tmp / "new"));
}

TEST(DelDir, MissingFolderIsAlreadyGone)
{
    TempDir tmp;
    EXPECT_TRUE(DelDir(tmp / "nothing"));
    fs::create_directories(tmp / "tree" / "sub");
    writeTextFile(tmp / "tree" / "sub" / "f.txt", "x");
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
    // Because the destination exists, the tree goes into a subfolder named after the source. Files
    // with the same name are overwritten, and other files are kept.
    EXPECT_TRUE(CopyFolder((tmp / "work").string(), (tmp / "dest").string() + "/"));
    EXPECT_EQ(readTextFile(tmp / "dest" / "work" / "a.txt"), "new");
    EXPECT_EQ(readTextFile(tmp / "dest" / "work" / "other.txt"), "kept");
}

TEST(CopyFolder, MissingSourceFails)
{
    TempDir tmp;
    // A failed copy must not leave an empty destination behind.
    EXPECT_FALSE(CopyFolder((tmp / "none").string(), (tmp / "dst").string()));
    EXPECT_FALSE(fs::exists(tmp / "dst"));
}
