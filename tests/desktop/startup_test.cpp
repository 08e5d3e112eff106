/*
 * Checks how the window starts from its command-line arguments and how those arguments are parsed.
 * openAtStartup is given a folder, a via file and two default classes before the window is shown.
 * Its work, and its report box, follow the show and are caught by a message box answerer. The
 * parser tests cover positional arguments mixed with options, and the inputs it must refuse.
 */
#include "window_fixture.hpp"

#include "desktop/command_line.hpp"
#include "desktop/image_list.hpp"
#include "desktop/view_options.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

TEST(Startup, OpensTheFolderAndImportsTheViaFileOfTheCommandLine)
{
    WindowFixture f;
    writeGeneratedJpegs(f.work / "photos", 1, 400, 300);
    // Regions without a class take the classes of the command line.
    writeTextFile(f.work / "work.json",
                  "{\"img_0.jpg1\":{\"filename\":\"img_0.jpg\",\"regions\":{"
                  "\"0\":{\"shape_attributes\":{\"name\":\"polygon\",\"all_points_x\":[20,200,200],"
                  "\"all_points_y\":[20,20,150]},\"region_attributes\":{}},"
                  "\"1\":{\"shape_attributes\":{\"name\":\"point\",\"cx\":300,\"cy\":250},"
                  "\"region_attributes\":{\"classe\":\"nose\"}}}}}");
    // The defaults are the point class, then the polygon class, so the unclassed polygon takes
    // shape. The point keeps its own class nose.
    f.window().openAtStartup({f.work / "photos", f.work / "work.json", {"dot", "shape"}});
    // The answerer exists before show, so the import report that comes during the wait is recorded
    // and accepted.
    MessageBoxAnswerer answerer;
    f.show();
    QTest::qWait(200);

    EXPECT_EQ(answerer.texts, QStringList{"Importé !\nAjouté : 1 polygone(s), 1 point(s)"});
    ASSERT_EQ(f.window().imageList().model()->rowCount(), 1);
    ASSERT_EQ(f.ws().indexImage, 0);
    ASSERT_EQ(f.ws().imagesContent[0].polygones.size(), 1u);
    EXPECT_EQ(f.ws().imagesContent[0].polygones[0].classe, "shape");
    EXPECT_EQ(f.ws().pointsImages[0].points.size(), 1u);
    // The fixture's working directory is work, so the opened folder is recorded there, ending in
    // CRLF.
    EXPECT_EQ(readTextFile(f.work / "dir_images.txt"), (f.work / "photos").string() + "\r\n");
    const QImage canvas = f.grabCanvas();
    // Each shape in the colour of its class.
    EXPECT_EQ(canvas.pixelColor(10, 10), f.window().viewOptions().colour("shape"));  // (20, 20) at 50 %
    EXPECT_EQ(canvas.pixelColor(155, 125), f.window().viewOptions().colour("nose"));  // the point's ring around (150, 125)
}

TEST(Startup, AFolderThatDoesNotExistIsReportedAndNothingIsImported)
{
    WindowFixture f;
    // With an empty default list, nothing is imported because the folder is refused first.
    f.window().openAtStartup({f.work / "missing", f.work / "work.json", {}});
    MessageBoxAnswerer answerer;
    f.show();
    QTest::qWait(200);
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts[0].startsWith(QString::fromStdString((f.work / "missing").string())));
    // An index of -1 means no image was opened.
    EXPECT_EQ(f.ws().indexImage, -1);
}

TEST(CommandLine, ReadsTheFolderTheViaFileAndTheOptions)
{
    const DesktopArguments none = parseDesktopArguments({});
    EXPECT_TRUE(none.imageFolder.empty());
    EXPECT_FALSE(none.langue.has_value());
    // With no arguments, no langue is set, and the point class falls back to default.
    EXPECT_EQ(none.defaults.pointClass, "default");

    const DesktopArguments all = parseDesktopArguments(
        {"--lang", "en", "photos", "--default-point-class", "dot", "work.json", "--default-polygon-class", "cat"});
    EXPECT_EQ(all.langue, 1);
    EXPECT_EQ(all.imageFolder, "photos");
    EXPECT_EQ(all.viaFile, "work.json");
    EXPECT_EQ(all.defaults.pointClass, "dot");
    EXPECT_EQ(all.defaults.polygonClass, "cat");
    EXPECT_EQ(parseDesktopArguments({"--lang", "fr"}).langue, 0);
    EXPECT_TRUE(parseDesktopArguments({"--help"}).help);
    EXPECT_TRUE(parseDesktopArguments({"--version"}).version);
}

TEST(CommandLine, RefusesWhatDoesNotFitTheUsage)
{
    const std::vector<std::vector<std::string>> wrong = {
        {"--lang"}, {"--lang", "de"}, {"--lang", "--help"}, {"a", "b", "c"}, {"--zoom", "50"},
        {"--default-point-class", ""},
    };
    for (const auto& args : wrong)
        EXPECT_THROW(parseDesktopArguments(args), CommandLineError) << args.front();
}
