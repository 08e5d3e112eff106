/*
 * Tests of the VIA JSON export over two images, a.jpg and b.jpg. They check the exact text
 * written, the refusal to export when there are no shapes, cancelling, an image whose size cannot
 * be read, and the rebuilding of the class lists from the shapes. Each test reads the written file
 * through the path exportTarget returns.
 */
#include "formats/via/via_export.hpp"

#include "format_fixture.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

struct ViaExport : FormatFixture {
    void SetUp() override
    {
        addImage("a.jpg");
        addImage("b.jpg");
    }
};

TEST_F(ViaExport, WritesEveryImageWithRegionsPointsThenRectanglesThenPolygons)
{
    addPolygon(0, {{10, 20}, {30, 20}, {30, 40}}, "été/x");
    // The rectangle is stored by its corners (10,20) and (29,59). It is written as x 10, y 20,
    // width 29-10+1 = 20 and height 59-20+1 = 40.
    ws.rectangles[0].rectangles.push_back({{10, 20}, {29, 59}, "r"});
    // The last argument is written as the region attribute "polygone", as the string "1".
    addPoint(0, {5, 7}, "kp", 1);
    const auto target = exportTarget();

    ASSERT_EQ(exportVia(ws, ui), Outcome::Done);

    // Each key is the file name followed by the image size; the same number is written in the
    // entry's "size" field.
    const std::string a = "a.jpg" + std::to_string(imageSize("a.jpg"));
    const std::string b = "b.jpg" + std::to_string(imageSize("b.jpg"));
    // Regions are numbered from 0 across all kinds: the point first, then the rectangle, then the
    // polygon. The polygon's vertex lists repeat the first vertex at the end (10,20). b.jpg has no
    // shape but is still written, with empty regions. The file ends with \r\n.
    EXPECT_EQ(readTextFile(target),
              "{\"" + a + "\":{\"fileref\":\"\",\"size\":" + std::to_string(imageSize("a.jpg")) +
                  ",\"filename\":\"a.jpg\",\"base64_img_data\":\"\",\"file_attributes\":{},\"regions\":{"
                  "\"0\":{\"shape_attributes\":{\"name\":\"point\",\"cx\":5,\"cy\":7},"
                  "\"region_attributes\":{\"classe\":\"kp\",\"polygone\":\"1\"}},"
                  "\"1\":{\"shape_attributes\":{\"name\":\"rect\",\"x\":10,\"y\":20,\"width\":20,\"height\":40},"
                  "\"region_attributes\":{\"classe\":\"r\"}},"
                  "\"2\":{\"shape_attributes\":{\"name\":\"polygon\",\"all_points_x\":[10,30,30,10],"
                  "\"all_points_y\":[20,20,40,20]},\"region_attributes\":{\"classe\":\"\\u00E9t\\u00E9\\/x\"}}}},"
                  "\"" + b + "\":{\"fileref\":\"\",\"size\":" + std::to_string(imageSize("b.jpg")) +
                  ",\"filename\":\"b.jpg\",\"base64_img_data\":\"\",\"file_attributes\":{},\"regions\":{}}}\r\n");
    EXPECT_EQ(ui.fileRequests.at(0).defaultName, "via_region_data.json");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Enregistré !"});
}

TEST_F(ViaExport, ASetOfRectanglesAloneIsSavedAndAnEmptyOneRefused)
{
    ws.langue = 1;
    // With no shape on any image, the export stops with an English error before any file dialog is
    // opened.
    EXPECT_EQ(exportVia(ws, ui), Outcome::Cancelled);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"There's nothing to export !"});
    EXPECT_TRUE(ui.fileRequests.empty());

    // A single rectangle on b.jpg is enough to export. Its corners (1,1) and (2,2) give a width of
    // 2-1+1 = 2 and a height of 2.
    ws.rectangles[1].rectangles.push_back({{1, 1}, {2, 2}, "r"});
    const auto target = exportTarget();
    ASSERT_EQ(exportVia(ws, ui), Outcome::Done);
    EXPECT_NE(readTextFile(target).find("\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"rect\",\"x\":1,\"y\":1,"
                                        "\"width\":2,\"height\":2},\"region_attributes\":{\"classe\":\"r\"}}}"),
              std::string::npos);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Saved!"});
}

TEST_F(ViaExport, CancelWritesNothing)
{
    addPoint(0, {1, 1}, "kp");
    ui.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(exportVia(ws, ui), Outcome::Cancelled);
    EXPECT_TRUE(ui.shown.empty());
    // tmp keeps the single entry it already had, so nothing was written.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST_F(ViaExport, AnImageThatCannotBeMeasuredLeavesThePreviousFileWhole)
{
    addPoint(0, {1, 1}, "kp");
    const auto target = exportTarget();
    writeTextFile(target, "previous");
    // With b.jpg gone, its size cannot be read for its key and "size" field.
    fs::remove(ws.directory / "b.jpg");

    EXPECT_EQ(exportVia(ws, ui), Outcome::Failed);
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("b.jpg"), std::string::npos);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(readTextFile(target), "previous");
    // tmp holds only the target and the entry it had before, so no other file is left from the
    // failed write.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2);
}

TEST_F(ViaExport, ExportRebuildsTheClassLists)
{
    addPoint(1, {1, 1}, "kp");
    // "old" belongs to no shape. After a successful export, the list holds only the classes the
    // shapes use.
    ws.classesPoints = {"old", "kp"};
    exportTarget();
    ASSERT_EQ(exportVia(ws, ui), Outcome::Done);
    EXPECT_EQ(ws.classesPoints, std::vector<std::string>{"kp"});
}

}  // namespace
