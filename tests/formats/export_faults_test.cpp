// Exports onto places that cannot take the file: the error is shown in the user's language and an
// earlier export at the same place is left as it was, without a temporary file beside it.
#include "formats/coco/coco_export.hpp"
#include "formats/via/via_export.hpp"
#include "formats/yolo_polygons/yolo_polygons.hpp"
#include "foundations/outcome.hpp"

#include "format_fixture.hpp"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <functional>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Each test starts from one image with one three-point polygon, so every export has something to
// write.
struct ExportFaults : FormatFixture {
    void SetUp() override
    {
        addImage("a.jpg");
        addPolygon(0, {{1, 1}, {30, 1}, {30, 30}}, "leaf");
    }

    void TearDown() override
    {
        // Set only by the full file system test once its tmpfs is mounted, and unmounted here so
        // the mount does not outlive the test.
        if (mounted)
            umount(mounted->c_str());
    }

    // Runs the VIA export onto `target` in both languages, expecting the error `reason` each time.
    void expectRefused(const fs::path& target, const std::string& reason)
    {
        // Indexed by the langue value: 0 gives the French heading, 1 the English one. The system
        // reason follows the quoted path.
        const std::string leading[] = {"Erreur pendant l'exportation !\r", "Error during export !\r"};
        for (int32_t langue : {0, 1}) {
            SCOPED_TRACE(langue);
            ws.langue = langue;
            FakeUi refused;
            refused.fileAnswers.push_back(target);
            // A refusal must give Failed with exactly one error, and no ordinary message that
            // might suggest success.
            EXPECT_EQ(exportVia(ws, refused), Outcome::Failed);
            EXPECT_EQ(refused.errors, std::vector<std::string>{leading[langue] + "cannot write \"" + target.string() +
                                                               "\": " + reason});
            EXPECT_TRUE(refused.messages.empty());
        }
    }

    // The folder holds exactly the earlier export, unchanged.
    static void expectOnlyPrevious(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // The listing must hold out.json alone, so a temporary file left beside it fails the test.
        EXPECT_EQ(names, std::vector<std::string>{"out.json"});
        EXPECT_EQ(readTextFile(folder / "out.json"), "previous export");
    }

    // Empty unless a mount succeeded, so TearDown unmounts nothing in the other tests.
    std::optional<fs::path> mounted;
};

TEST_F(ExportFaults, AFolderThatVanishedIsReported)
{
    // The folder is created and then removed, so the target names a parent that no longer exists.
    fs::create_directory(tmp / "gone");
    const fs::path target = tmp / "gone" / "out.json";
    fs::remove(tmp / "gone");
    expectRefused(target, "No such file or directory");
    // The export must report the missing folder, not recreate it.
    EXPECT_FALSE(fs::exists(tmp / "gone"));
}

TEST_F(ExportFaults, AFileInTheWayOfTheFolderIsReported)
{
    // A regular file stands where the target's folder should be.
    writeTextFile(tmp / "blocker", "mine");
    expectRefused(tmp / "blocker" / "out.json", "Not a directory");
    EXPECT_EQ(readTextFile(tmp / "blocker"), "mine");
}

TEST_F(ExportFaults, AReadOnlyFolderKeepsThePreviousExport)
{
    // Root ignores permission bits, so the refusal this test expects would not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directory(tmp / "locked");
    writeTextFile(tmp / "locked" / "out.json", "previous export");
    // Read and search only: out.json stays readable, but nothing can be created, renamed or
    // removed in the folder.
    fs::permissions(tmp / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    expectRefused(tmp / "locked" / "out.json", "Permission denied");
    // Write permission comes back only after the export has been refused, before the folder is
    // inspected.
    fs::permissions(tmp / "locked", fs::perms::owner_all);
    expectOnlyPrevious(tmp / "locked");
}

TEST_F(ExportFaults, AFullFileSystemKeepsThePreviousExport)
{
    const fs::path small = tmp / "small";
    fs::create_directory(small);
    // A 16 KB tmpfs holds the short previous export but not the roughly 80 KB document added
    // below.
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    mounted = small;
    writeTextFile(small / "out.json", "previous export");
    std::vector<TPoint> ring;
    // 8000 points: x cycles through 0 to 63, and y rises by one every 64 points, from 0 to 124.
    for (int32_t k = 0; k < 8000; ++k)
        ring.push_back({k % 64, k / 64});
    addPolygon(0, ring, "big");  // a document of about 80 KB
    expectRefused(small / "out.json", "No space left on device");
    expectOnlyPrevious(small);
}

// An image deleted after the folder was opened is named in what the export reports.
TEST_F(ExportFaults, AJpegThatVanishedIsReportedByName)
{
    addImage("vanishing photo.jpg");
    addPolygon(1, {{2, 2}, {9, 2}, {9, 9}}, "leaf");
    fs::remove(ws.directory / "vanishing photo.jpg");
    // The four exports are driven through the same checks. Their outcomes are dropped, since only
    // the shown text is examined.
    const std::pair<const char*, std::function<void(Workspace&, Ui&)>> exports[] = {
        {"COCO", [](Workspace& w, Ui& u) { (void)exportCocoPolygons(w, u); }},
        {"COCO keypoints", [](Workspace& w, Ui& u) { (void)exportCocoKeypoints(w, u); }},
        {"VIA", [](Workspace& w, Ui& u) { (void)exportVia(w, u); }},
        {"YOLO polygons", [](Workspace& w, Ui& u) { (void)exportYoloPolygons(w, u); }},
    };
    for (const auto& [name, exportTo] : exports) {
        SCOPED_TRACE(name);
        FakeUi told;
        told.fileAnswers.push_back(tmp / "out.json");
        // Both a file answer and a folder answer are queued, so whichever dialog an export opens
        // gets a target in the temporary folder.
        told.folderAnswers.push_back(tmp.path());
        exportTo(ws, told);
        bool named = false;
        // The image name may appear in any shown text, whether error or message.
        for (const std::string& text : told.shown)
            named = named || text.find("vanishing photo.jpg") != std::string::npos;
        EXPECT_TRUE(named) << testing::PrintToString(told.shown);
    }
}

}  // namespace
