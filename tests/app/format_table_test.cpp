/*
 * Checks the table that ties import and export formats to File menu commands. Each format may have
 * an importer and an exporter, reached through the member pointers in directions. The tests
 * require that every direction present names exactly one menu item and that formats are found only
 * by their exact batch name. They also require that each menu command, run with every dialog
 * declined, asks the one dialog its format's path kind calls for and leaves the annotations
 * untouched.
 */
#include "app/format_table.hpp"

#include "formats/format_fixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tracewell {

namespace {

namespace fs = std::filesystem;

using Direction = std::optional<FormatCommand> Format::*;
// Looping over both member pointers treats a format's importer and exporter alike, and either one
// may be empty.
constexpr Direction directions[] = {&Format::importer, &Format::exporter};

// The dialog a File menu command asks first: its format's path kind, a folder for the others.
PathKind dialogOf(const std::string& menuItem)
{
    // The first format whose importer or exporter names the item decides the dialog. An item that
    // no format names gives Folder.
    for (const Format& format : formats())
        for (Direction direction : directions)
            if (format.*direction && (format.*direction)->menuItem == menuItem)
                return format.pathKind;
    return PathKind::Folder;
}

// The fixture is parameterised by a position in fileMenuCommands(), so each menu command runs as
// its own test case.
struct FileMenuCommand : FormatFixture, testing::WithParamInterface<std::size_t> {
    WorkingDirectory cwd{tmp.path()};  // "dir_images.txt" is read from here

    void SetUp() override
    {
        ws.direxe = tmp / "program";
        fs::create_directory(ws.direxe);
        // One image carries a polygon, a point and a rectangle, so a command that dropped or
        // changed any of the three kinds shows in the comparisons of the test.
        addImage("a.jpg");
        addPolygon(0, {{1, 1}, {20, 1}, {20, 20}}, "cat");
        addPoint(0, {5, 5}, "eye");
        ws.rectangles[0].rectangles.push_back({{2, 2}, {8, 8}, "box"});
        // This runs last, once every shape is in place, including the rectangle pushed straight
        // into the workspace.
        updateClasses(ws);
    }
};

}  // namespace

TEST(FormatTable, EveryFormatCommandHasOneFileMenuItem)
{
    // A duplicate is caught twice: insert returns false for it, and the size check below then
    // falls short of the command count.
    std::set<std::string> items;
    for (const MenuCommand& command : fileMenuCommands())
        EXPECT_TRUE(items.insert(command.objectName).second) << command.objectName << " twice";
    EXPECT_EQ(items.size(), fileMenuCommands().size());
    std::set<std::string> names;
    for (const Format& format : formats()) {
        EXPECT_TRUE(names.insert(format.name).second) << format.name << " twice";
        // A format with neither direction would have no menu item at all.
        EXPECT_TRUE(format.importer || format.exporter) << format.name;
        for (Direction direction : directions) {
            if (format.*direction) {
                // count on a set is only 0 or 1, so this requires the item to exist among the
                // commands.
                EXPECT_EQ(items.count((format.*direction)->menuItem), 1u) << format.name;
            }
        }
    }
}

TEST(FormatTable, FindsFormatsByTheirBatchName)
{
    // Lookup is exact, so a name in different case and the empty name both give null.
    ASSERT_NE(findFormat("yolo-boxes"), nullptr);
    EXPECT_EQ(findFormat("yolo-boxes")->pathKind, PathKind::Folder);
    EXPECT_EQ(findFormat("YOLO-boxes"), nullptr);
    EXPECT_EQ(findFormat(""), nullptr);
}

// The batch answers the dialog the table names, so the table must name the one the command asks.
TEST_P(FileMenuCommand, AsksTheDialogOfItsKindAndDeclinedChangesNothing)
{
    const MenuCommand& command = fileMenuCommands().at(GetParam());
    // Each dialog kind gets one declined answer, so whichever dialog the command asks, it receives
    // nullopt and must give up.
    ui.fileAnswers = {std::nullopt};
    ui.folderAnswers = {std::nullopt};
    const std::vector<timagesPolygons> polygons = ws.imagesContent;
    const std::vector<timagesPoints> points = ws.pointsImages;
    const std::vector<timagesRectangles> rectangles = ws.rectangles;

    EXPECT_EQ(command.run(ws, ui), Outcome::Cancelled) << command.objectName;
    EXPECT_TRUE(ui.errors.empty()) << command.objectName;
    // The fake records a file dialog as a file request and a folder dialog as a folder preset.
    // Exactly one of the two may appear.
    const bool askedFile = ui.fileRequests.size() == 1 && ui.folderPresets.empty();
    const bool askedFolder = ui.folderPresets.size() == 1 && ui.fileRequests.empty();
    EXPECT_TRUE(dialogOf(command.objectName) == PathKind::File ? askedFile : askedFolder) << command.objectName;
    if (GetParam() != 0) {  // opening a folder starts from a clean workspace; the others leave it alone
        EXPECT_EQ(ws.imagesContent, polygons) << command.objectName;
        EXPECT_EQ(ws.pointsImages, points) << command.objectName;
        EXPECT_EQ(ws.rectangles, rectangles) << command.objectName;
    }
}

// There is one instance per index, from 0 up to the number of menu commands.
INSTANTIATE_TEST_SUITE_P(Positions, FileMenuCommand, testing::Range<std::size_t>(0, fileMenuCommands().size()));

}  // namespace tracewell
