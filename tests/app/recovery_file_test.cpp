/*
 * Tests the recovery file: the VIA-style document recoveryDocument writes and readRecoveryFile
 * reads back, plus the naming and placing of recovery files. The fixture has three images, one
 * with a space and an accent in its name. roundTrip writes the document atomically and reads it
 * back, and expectAsLoaded compares each image with shapesOf. Other tests feed hand-written
 * documents to show which regions are kept and which inputs throw. The rest check that
 * recoveryFileFor names one file per absolute folder, and where recoveryFolder lies.
 */
#include "app/recovery_file.hpp"

#include "formats/format_fixture.hpp"
#include "formats/via/via_export.hpp"
#include "io/file_io.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

struct RecoveryFile : FormatFixture {
    // Written under the fixture's temporary root, so each test starts without one.
    fs::path file = tmp / "recovery.json";

    RecoveryFile()
    {
        addImage("a.jpg");
        // A name with a space and an accent, which must match its key in the document byte for
        // byte.
        addImage("b é.jpg");
        addImage("c.jpg");
    }

    std::vector<ImageShapes> roundTrip()
    {
        writeFileAtomically(file, recoveryDocument(ws));
        // The read gives one ImageShapes per entry of ws.images, in the same order, which
        // expectAsLoaded relies on.
        return readRecoveryFile(file, ws.images);
    }

    void expectAsLoaded(const std::vector<ImageShapes>& read)
    {
        ASSERT_EQ(read.size(), ws.images.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], shapesOf(ws, static_cast<int32_t>(i))) << "image " << i;
    }
};

TEST_F(RecoveryFile, ReadsBackExactlyWhatWasSaved)
{
    // What an import would drop or change must come back as it was: rectangles of every size,
    // shapes at the same place twice, accented and odd classes, a polygon closed by hand, points
    // tied to polygons, shapes outside the image, values read from other tools' files with every
    // digit of their fractions. (A shape without a class takes the default one:
    // see the work keeper's tests.)
    addPolygon(0, {{0, 0}, {10, 0}, {10, 10}}, "cat");
    // An exact duplicate must come back as a second polygon, not merged.
    addPolygon(0, {{0, 0}, {10, 0}, {10, 10}}, "cat");
    // A polygon whose last vertex repeats the first keeps all four vertices, and the blank class "
    // " stays as it is.
    addPolygon(0, {{1, 1}, {5, 1}, {5, 5}, {1, 1}}, " ");
    addPolygon(1, {{-20, -3}, {900, 7}, {40, 5000}}, "chat é \"quoted\" \\ /");
    // Values with every digit of their binary fractions must compare equal after the text round
    // trip.
    addPolygon(1, {{233.33333333333331, 0.1}, {12.57, 1e-7}, {0.30000000000000004, 640.5}}, "labelme");
    addPoint(2, {12.25, 0.5}, "between pixels", 0);
    addPoint(1, {3, 4}, "eye", 2);
    addPoint(1, {3, 4}, "default", 0);
    addPoint(1, {-1, -1}, "nose", 17);
    ws.rectangles[0].rectangles = {{{10, 20}, {29, 59}, "box"}, {{5, 5}, {5, 5}, "-"}, {{10, 20}, {29, 59}, "box"},
                                   {{-4, -9}, {100000, 70000}, "big"}};
    ws.rectangles[2].rectangles = {{{0, 0}, {1, 1}, "日本"}, {{0.5, 2.25}, {10.75, 2.25}, "thin"}};
    // A model's proposals awaiting review, with their confidence.
    ws.rectangles[2].rectangles.push_back({{3, 3}, {8, 8}, "proposed", nullptr, 0.731});
    ws.imagesContent[2].polygones.push_back({{{1, 1}, {6, 1}, {6, 6}}, "proposed", nullptr, 1.0});

    expectAsLoaded(roundTrip());
}

TEST_F(RecoveryFile, IsOurVIAFormatAndAnImageThatIsGoneDoesNotStopTheSave)
{
    addPoint(0, {1, 2}, "eye");
    const std::string expected = viaDocument(ws);
    // The recovery document is the same text as the VIA export of the same workspace.
    EXPECT_EQ(recoveryDocument(ws), expected);

    // With c.jpg gone from the disk, its entry is still written, keyed "c.jpg0", and its shapes
    // still read back.
    fs::remove(ws.directory / "c.jpg");
    const std::string withoutC = recoveryDocument(ws);
    EXPECT_NE(withoutC.find("\"c.jpg0\":"), std::string::npos);
    expectAsLoaded(roundTrip());
}

TEST_F(RecoveryFile, ImagesTheFileDoesNotNameHaveNoShapesAndUnknownNamesAreLeftOut)
{
    // Entries are found by their filename, not by their key. gone.jpg is not in the folder and is
    // dropped, and c.jpg's point keeps its polygon index 1 from "polygone".
    writeTextFile(file, "{\"x\":{\"filename\":\"gone.jpg\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"point\","
                        "\"cx\":1,\"cy\":1},\"region_attributes\":{\"classe\":\"a\"}}}},"
                        "\"y\":{\"filename\":\"c.jpg\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"point\","
                        "\"cx\":2,\"cy\":3},\"region_attributes\":{\"classe\":\"b\",\"polygone\":\"1\"}}}}}");
    const auto read = readRecoveryFile(file, ws.images);
    ASSERT_EQ(read.size(), 3u);
    // a.jpg is named nowhere in the file, so its shapes are empty.
    EXPECT_EQ(read[0], ImageShapes{});
    EXPECT_EQ(read[2].points.points, (std::vector<tpoint_>{{{2, 3}, "b", 1}}));
}

// No file of ours holds one, yet a polygon without vertices would break every later drawing and export.
TEST_F(RecoveryFile, APolygonOfFewerThanTwoNumbersIsLeftOut)
{
    // Builds one polygon region from comma-separated x and y lists.
    const auto polygon = [](const std::string& xs, const std::string& ys) {
        return "{\"shape_attributes\":{\"name\":\"polygon\",\"all_points_x\":[" + xs + "],\"all_points_y\":[" + ys +
               "]},\"region_attributes\":{\"classe\":\"cat\"}}";
    };
    // Regions with zero, one and two vertices; only the two-vertex one survives.
    writeTextFile(file, "{\"x\":{\"filename\":\"a.jpg\",\"regions\":{\"0\":" + polygon("", "") + ",\"1\":" +
                            polygon("7", "8") + ",\"2\":" + polygon("1,5", "2,6") + "}}}");
    const auto read = readRecoveryFile(file, ws.images);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].polygons.polygones, (std::vector<tpolygon>{{{{1, 2}, {5, 6}}, "cat"}}));
}

TEST_F(RecoveryFile, AFileThatIsNotOursIsRefusedWithItsReason)
{
    // Empty text, a cut-off object, an array, and regions given as an array each throw.
    for (const std::string content : {"", "{\"a\":", "[1,2]", "{\"a\":{\"filename\":\"a.jpg\",\"regions\":[]}}"}) {
        writeTextFile(file, content);
        EXPECT_THROW(readRecoveryFile(file, ws.images), std::exception) << content;
    }
    // A file that does not exist throws too.
    EXPECT_THROW(readRecoveryFile(tmp / "missing.json", ws.images), std::exception);
}

TEST(RecoveryFileName, OneFilePerFolderNamedFromItsAbsolutePath)
{
    TempDir tmp;
    const fs::path photos = tmp / "photos";
    fs::create_directories(photos);
    fs::create_directories(tmp / "other" / "photos");
    fs::create_directory_symlink(photos, tmp / "link");
    // The working directory is set to tmp, so the relative "photos" below is the same folder.
    WorkingDirectory cwd(tmp.path());

    const fs::path file = recoveryFileFor("/r", photos);
    EXPECT_EQ(file.parent_path(), fs::path("/r"));
    EXPECT_EQ(file.extension(), ".json");
    // The name carries the folder's last component, followed by a dash.
    EXPECT_NE(file.filename().string().find("_photos-"), std::string::npos) << file;
    // A relative path, a trailing slash and a symlink all resolve to the same absolute folder and
    // give the same file.
    EXPECT_EQ(recoveryFileFor("/r", "photos"), file);
    EXPECT_EQ(recoveryFileFor("/r", photos.string() + "/"), file);
    EXPECT_EQ(recoveryFileFor("/r", tmp / "link"), file);
    // A folder with the same last name elsewhere gets a file of its own.
    EXPECT_NE(recoveryFileFor("/r", tmp / "other" / "photos"), file);

    const fs::path deep = tmp / std::string(200, 'd') / std::string(200, 'e');
    // A path of over 400 characters still gives a file name under 120 characters.
    EXPECT_LT(recoveryFileFor("/r", deep).filename().string().size(), 120u);
}

TEST(RecoveryFileName, TheFilesKeptAsideHaveNamesOfTheirOwn)
{
    TempDir tmp;
    const fs::path file = tmp / "x-0123.json";
    EXPECT_EQ(previousRecoveryOf(file), tmp / "x-0123.previous.json");
    // Files kept aside as unreadable are numbered from 1, and each call returns the first number
    // not yet used on disk.
    EXPECT_EQ(unreadableRecoveryOf(file), tmp / "x-0123.unreadable-1.json");
    writeTextFile(tmp / "x-0123.unreadable-1.json", "");
    EXPECT_EQ(unreadableRecoveryOf(file), tmp / "x-0123.unreadable-2.json");
}

TEST(RecoveryFolderPlace, IsInThePerUserDataFolder)
{
    // The variable's value is kept and put back at the end, so other tests see the environment as
    // it was.
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string kept = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(recoveryFolder(), fs::path("/data/here/tracewell/recovery"));
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        // Without XDG_DATA_HOME, the folder is taken under HOME's .local/share.
        EXPECT_EQ(recoveryFolder(), fs::path(home) / ".local/share/tracewell/recovery");
    }
    if (saved)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
}

}  // namespace
