/*
 * Tests `FolderCheck`, which checks a listed folder's images in list order from a start index.
 * Each check rewrites a sideways JPEG upright. A file that fails is recorded with its index and
 * reason, and the check goes on. Callers read progress as a `State`, either by polling `state()`,
 * by waiting for one index with `waitFor`, or by waiting for the end with `waitUntilEnded`.
 * `stop()` ends the check after the file under way, so each file is either fully rewritten or
 * untouched.
 */
#include "io/folder_check.hpp"

#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Stored as 32x16 with an orientation that turns it, so a check that rewrites it upright gives
// 16x32.
constexpr ImageSize stored{32, 16};
constexpr ImageSize turned{16, 32};

// `count` JPEGs of 32x16 that each check rewrites 16x32.
std::vector<std::string> writeTurnedJpegs(const fs::path& folder, int count)
{
    return tracewell::writeTurnedJpegs(folder, count, 0, stored.width, stored.height);
}

}  // namespace

TEST(FolderCheck, ChecksTheFilesFromItsStartInListOrder)
{
    TempDir tmp;
    const auto names = writeTurnedJpegs(tmp.path(), 4);
    // The start index is 1, so img0 counts as checked without being opened.
    FolderCheck check(tmp.path(), names, 1, defaultLargestPicturePixels);
    const FolderCheck::State state = check.waitUntilEnded();
    // `checked` counts the files before the start too, so 4 of 4.
    EXPECT_EQ(state.checked, 4u);
    EXPECT_EQ(state.total, 4u);
    EXPECT_TRUE(state.skipped.empty());
    EXPECT_FALSE(state.stopped);
    EXPECT_EQ(readExifOrientation(tmp / names[0]), 6) << "before the start: counted as checked, left alone";
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_EQ(readExifOrientation(tmp / names[i]), 1) << names[i];
        EXPECT_EQ(jpegSize(tmp / names[i]), turned) << names[i];
    }
}

// A file that fails is left out, named with its reason, and the check goes on past it.
TEST(FolderCheck, LeavesOutTheFilesThatFailAndGoesOn)
{
    TempDir tmp;
    auto names = writeTurnedJpegs(tmp.path(), 4);
    writeTextFile(tmp / "img1.jpg", "garbage");
    writeTextFile(tmp / "img3.jpg", "garbage too");
    // The last argument lists files left out before the check; `leftOut` puts them first.
    FolderCheck check(tmp.path(), names, 0, defaultLargestPicturePixels, {"before.png: not a regular file"});
    const FolderCheck::State state = check.waitUntilEnded();
    EXPECT_EQ(state.checked, 4u);
    // Here `passed()` is 2: four checked, two skipped.
    EXPECT_EQ(state.passed(), 2u);
    ASSERT_EQ(state.skipped.size(), 2u);
    // A skipped file keeps its index in the name list.
    EXPECT_EQ(state.skipped[0].index, 1u);
    EXPECT_EQ(state.skipped[1].index, 3u);
    EXPECT_EQ(check.leftOut(state), (std::vector<std::string>{"before.png: not a regular file",
                                                              "img1.jpg: not a JPEG picture",
                                                              "img3.jpg: not a JPEG picture"}));
    EXPECT_EQ(jpegSize(tmp / "img0.jpg"), turned);
    EXPECT_EQ(jpegSize(tmp / "img2.jpg"), turned);
}

// Stopped midway, every file is either checked (upright) or untouched: none is half rewritten, and
// none after the count changes once stop() has returned.
TEST(FolderCheck, StopEndsAfterTheFileUnderWay)
{
    TempDir tmp;
    // 300 files, so the check is still running when it is stopped.
    const auto names = writeTurnedJpegs(tmp.path(), 300);
    const auto original = readFileBytes(tmp / names[0]);
    FolderCheck check(tmp.path(), names, 0, defaultLargestPicturePixels);
    // `waitFor` returns once index 20 has been checked, so `checked` is already past it.
    ASSERT_GT(check.waitFor(20, std::chrono::seconds(30)).checked, 20u);
    check.stop();
    const FolderCheck::State state = check.state();
    EXPECT_TRUE(state.ended());
    // The check may have finished all 300 before `stop()` took effect.
    EXPECT_TRUE(state.stopped || state.checked == names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Files below `checked` were rewritten; every later one still has the bytes it was written
        // with.
        if (i < state.checked)
            EXPECT_EQ(jpegSize(tmp / names[i]), turned) << names[i];
        else
            EXPECT_EQ(readFileBytes(tmp / names[i]), original) << names[i];
    }
}

TEST(FolderCheck, WaitForAnImageReturnsOnceItIsChecked)
{
    TempDir tmp;
    const auto names = writeTurnedJpegs(tmp.path(), 50);
    FolderCheck check(tmp.path(), names, 0, defaultLargestPicturePixels);
    const FolderCheck::State state = check.waitFor(30, std::chrono::seconds(30));
    // `checked` above 30 means index 30 itself is done, so its file is already rewritten.
    EXPECT_GT(state.checked, 30u);
    EXPECT_EQ(jpegSize(tmp / names[30]), turned);
}
