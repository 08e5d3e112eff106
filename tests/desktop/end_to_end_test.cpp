// A folder labelled through the window as a user does it: menus, buttons and dialogs, with the
// files compared with what the core writes for the same work.
#include "dialog_script.hpp"
#include "window_fixture.hpp"

#include "desktop/canvas_widget.hpp"
#include "desktop/image_list.hpp"
#include "desktop/radio_group.hpp"
#include "formats/coco/coco_export.hpp"
#include "formats/yolo_polygons/yolo_polygons.hpp"
#include "support/fake_ui.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Maps each regular file under the folder, keyed by its path relative to the folder, to its text.
// Two folders compare equal only with the same names and contents.
std::map<std::string, std::string> filesIn(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readTextFile(entry.path());
    return files;
}

// Writes two 160x120 JPEGs, marked at different places, and shows the window; the folder is opened
// only by openPhotos.
struct LabellingFixture : WindowFixture {
    LabellingFixture()
    {
        fs::create_directories(photos);
        writeBytes(photos / "a.jpg", jpegBytes(markedPicture(160, 120, 20, 20)));
        writeBytes(photos / "b.jpg", jpegBytes(markedPicture(160, 120, 90, 60)));
        show();
    }

    void click(const char* button) { QTest::mouseClick(window().findChild<QPushButton*>(button), Qt::LeftButton); }
    void menu(int position) { window().menuItem(position)->trigger(); }
    // Clicks the radio item itself rather than setting the index, so the user's click path is
    // exercised.
    void chooseMode(int mode) { QTest::mouseClick(window().findChild<RadioGroup*>("RadioGroup1")->item(mode), Qt::LeftButton); }
    // A click on the image's name in the list.
    void chooseImage(const std::string& name)
    {
        ImageListView& list = window().imageList();
        // The list row is taken to be the image's index in ws().images.
        const QModelIndex row = list.model()->index(static_cast<int>(image(name)), 0);
        // The click goes to the centre of the row's rectangle, in viewport coordinates.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(row).center());
    }
    // A click on the canvas where image pixel `at` is drawn.
    void clickCanvas(TPoint at)
    {
        auto* canvas = window().findChild<CanvasWidget*>("PaintBox1");
        // Image pixels become canvas pixels by multiplying by the ratio and rounding: at 200 %,
        // pixel (10, 10) is clicked at (20, 20).
        const QPoint shown(qRound(at.X * canvas->ratio()), qRound(at.Y * canvas->ratio()));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, shown);
    }

    void openPhotos()
    {
        // The answer is queued before the menu runs, because the dialog it opens is modal and the
        // script answers it as it appears.
        script.choosePath(photos);
        menu(0);
        settle();
        // finished() means every queued step was consumed; unexpected lists dialogs the script did
        // not plan for.
        ASSERT_TRUE(script.finished()) << script.unexpected.join("\n").toStdString();
        ASSERT_EQ(ws().images.size(), 2u);
    }

    // The index of an image in the folder's order.
    std::size_t image(const std::string& name)
    {
        const auto& images = ws().images;
        // A name not in the list gives images.size().
        return static_cast<std::size_t>(std::find(images.begin(), images.end(), name) - images.begin());
    }

    fs::path photos = work / "photos";
    DialogScript script;
};

TEST(EndToEnd, AFolderLabelledExportedOpenedAgainAndImportedHasTheSameShapes)
{
    LabellingFixture f;
    ASSERT_NO_FATAL_FAILURE(f.openPhotos());
    // The first image shown after opening is a.jpg.
    ASSERT_EQ(f.ws().indexImage, static_cast<int32_t>(f.image("a.jpg")));
    // At 200 % every image pixel is two canvas pixels: a wrong unscaling moves the shapes.
    f.window().findChild<QSpinBox*>("SpinEdit1")->setValue(200);
    f.settle();
    ASSERT_DOUBLE_EQ(f.window().canvas().ratio(), 2.0);

    // A polygon: three clicks in the polygon mode, then Enter; its class typed.
    f.chooseMode(0);
    for (const TPoint at : {TPoint{10, 10}, TPoint{60, 12}, TPoint{40, 70}})
        f.clickCanvas(at);
    // The class answer is queued before the Return that closes the polygon and opens the class
    // dialog.
    f.script.answerClass("toit");
    QTest::keyClick(&f.window(), Qt::Key_Return);
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    // A point inside it: the class dialog proposes that polygon.
    f.chooseMode(3);
    f.script.answerClass("nez");
    // In mode 3 a click adds a point; because it lies inside "toit", the class dialog proposes
    // that polygon.
    f.clickCanvas({30, 30});
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    // On the next image, a second polygon finished with the button, and a rectangle from two corners.
    f.chooseImage("b.jpg");
    ASSERT_EQ(f.ws().indexImage, static_cast<int32_t>(f.image("b.jpg")));
    f.chooseMode(0);
    for (const TPoint at : {TPoint{100, 50}, TPoint{150, 50}, TPoint{150, 110}, TPoint{100, 110}})
        f.clickCanvas(at);
    f.script.answerClass("mur");
    // Button2 finishes the polygon in place of Enter.
    f.click("Button2");
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    f.chooseMode(5);
    // Mode 5 takes the first click as one corner; the class dialog opens only after the second
    // click.
    f.clickCanvas({5, 6});
    f.script.answerClass("porte");
    f.clickCanvas({50, 40});
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();

    EXPECT_EQ(f.ws().imagesContent[f.image("a.jpg")].polygones,
              (std::vector<tpolygon>{{{{10, 10}, {60, 12}, {40, 70}}, "toit"}}));
    // The click at canvas (60, 60) came back as image (30, 30), so unscaling at 200 % held.
    EXPECT_EQ(f.ws().pointsImages[f.image("a.jpg")].points, (std::vector<tpoint_>{{{30, 30}, "nez", 1}}));
    EXPECT_EQ(f.ws().imagesContent[f.image("b.jpg")].polygones,
              (std::vector<tpolygon>{{{{100, 50}, {150, 50}, {150, 110}, {100, 110}}, "mur"}}));
    EXPECT_EQ(f.ws().rectangles[f.image("b.jpg")].rectangles, (std::vector<trectangle>{{{5, 6}, {50, 40}, "porte"}}));
    // Polygon classes are listed in order of first use across images.
    EXPECT_EQ(f.ws().classesPolygones, (std::vector<std::string>{"toit", "mur"}));
    // A copy of the drawn state, compared field by field after the export and reimport.
    const Workspace labelled = f.ws();

    // Menu item 2 writes the VIA file and ends with the "Enregistré !" message.
    f.script.choosePath(f.work / "work.json").acceptMessage();
    f.menu(2);
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    // presetNames and nameFilters record what the file dialog proposed.
    EXPECT_EQ(f.script.presetNames, QStringList{"via_region_data.json"});
    EXPECT_EQ(f.script.nameFilters, QStringList{"Fichier JSON (*.json)"});
    EXPECT_EQ(f.script.messages, QStringList{"Enregistré !"});

    // The folder opened again offers the autosaved work; the user declines it and imports the file.
    f.script.choosePath(f.photos).declineMessage();
    f.menu(0);
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_TRUE(f.script.messages.back().startsWith("Des annotations de ce dossier enregistrées automatiquement"));
    for (std::size_t k = 0; k < f.ws().images.size(); ++k) {
        EXPECT_TRUE(f.ws().imagesContent[k].polygones.empty());
        EXPECT_TRUE(f.ws().pointsImages[k].points.empty());
        EXPECT_TRUE(f.ws().rectangles[k].rectangles.empty());
    }

    // The import's default classes (of points, then of polygons) are classes the user drew with.
    f.script.choosePath(f.work / "work.json").answerClass("nez").answerClass("toit").acceptMessage();
    f.menu(1);
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_TRUE(f.script.messages.back().startsWith("Importé !\nAjouté : ")) << f.script.messages.back().toStdString();
    // The reimport must rebuild shapes and classes equal to the drawn copy.
    EXPECT_EQ(f.ws().imagesContent, labelled.imagesContent);
    EXPECT_EQ(f.ws().pointsImages, labelled.pointsImages);
    EXPECT_EQ(f.ws().rectangles, labelled.rectangles);
    EXPECT_EQ(f.ws().classesPolygones, labelled.classesPolygones);
    EXPECT_EQ(f.ws().classesPoints, labelled.classesPoints);
    EXPECT_EQ(f.ws().classesrectangles, labelled.classesrectangles);
}

TEST(EndToEnd, CocoAndYoloExportsFromTheWindowAreTheCoresFiles)
{
    LabellingFixture f;
    ASSERT_NO_FATAL_FAILURE(f.openPhotos());
    // Shapes are pushed straight into the workspace, with no drawing or undo step.
    f.ws().imagesContent[f.image("a.jpg")].polygones.push_back({{{10, 10}, {60, 12}, {40, 70}}, "toit"});
    f.ws().imagesContent[f.image("b.jpg")].polygones.push_back({{{100, 50}, {150, 50}, {150, 110}, {100, 110}}, "mur"});

    f.script.choosePath(f.work / "window.json").acceptMessage();
    // Button32 is the COCO export; menu item 14 below is the YOLO polygons export.
    f.click("Button32");
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_EQ(f.script.presetNames, QStringList{"coco.json"});
    fs::create_directories(f.work / "window-yolo");
    f.script.choosePath(f.work / "window-yolo").acceptMessage();
    f.menu(14);
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_EQ(f.script.messages, (QStringList{"Enregistré !", "Terminé !"}));

    // The same workspace is exported by the core functions, with FakeUi giving the file and folder
    // answers the dialogs gave.
    Workspace same = f.ws();
    FakeUi core;
    core.fileAnswers.push_back(f.work / "core.json");
    exportCocoPolygons(same, core);
    fs::create_directories(f.work / "core-yolo");
    core.folderAnswers.push_back(f.work / "core-yolo");
    exportYoloPolygons(same, core);
    EXPECT_EQ(readTextFile(f.work / "window.json"), readTextFile(f.work / "core.json"));
    const auto yolo = filesIn(f.work / "window-yolo");
    // Three files: classes.txt and one per image, because both images have a polygon.
    EXPECT_EQ(yolo.size(), 3u);  // classes.txt and one file per image
    EXPECT_EQ(yolo, filesIn(f.work / "core-yolo"));
}

TEST(EndToEnd, TheMaskExportRunsStencilorAndGivesOnePngPerImage)
{
    LabellingFixture f;
    ASSERT_NO_FATAL_FAILURE(f.openPhotos());
    f.ws().imagesContent[f.image("a.jpg")].polygones.push_back({{{10, 10}, {60, 12}, {40, 70}}, "toit"});
    fs::create_directories(f.work / "chosen");
    f.script
        .inDialog("TForm5", [](QWidget& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        })
        .choosePath(f.work / "chosen")
        .acceptMessage();
    f.click("Button10");
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_EQ(f.script.messages, QStringList{"Enregistré !"});
    std::vector<std::string> masks;
    for (const auto& entry : fs::directory_iterator(f.work / "chosen" / "masks"))
        masks.push_back(entry.path().filename().string());
    std::sort(masks.begin(), masks.end());
    // One mask per image, b.png included, even though only a.jpg has a polygon.
    EXPECT_EQ(masks, (std::vector<std::string>{"a.png", "b.png"}));
}

TEST(EndToEnd, AKeypointsExportWithAMissingClassShowsTheWarningLine)
{
    LabellingFixture f;
    ASSERT_NO_FATAL_FAILURE(f.openPhotos());
    f.ws().imagesContent[f.image("a.jpg")].polygones.push_back({{{10, 10}, {60, 12}, {40, 70}}, "toit"});
    f.ws().imagesContent[f.image("b.jpg")].polygones.push_back({{{100, 50}, {150, 50}, {150, 110}, {100, 110}}, "mur"});
    // Each image's point has a class the other image lacks, so each polygon misses one class.
    f.ws().pointsImages[f.image("a.jpg")].points.push_back({{30, 30}, "nez", 1});
    f.ws().pointsImages[f.image("b.jpg")].points.push_back({{120, 80}, "oeil", 1});
    QString warnings;
    f.script.choosePath(f.work / "keypoints.json")
        .inDialog("TForm3",
                  [&](QWidget& dialog) {
                      // The warnings are read from the dialog's Memo1 before Button1 is clicked.
                      warnings = dialog.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
                      QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
                  })
        .acceptMessage();
    f.click("Button31");
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    const auto line = [&](const char* image, const char* missing) {
        // Images are named by their 1-based index in the folder.
        return QString("Le polygone 1 de l'image %1 n'a pas de point de classe %2 !").arg(f.image(image) + 1).arg(missing);
    };
    const QString a = line("a.jpg", "oeil"), b = line("b.jpg", "nez");
    // The warnings follow the folder's order of the two images.
    EXPECT_EQ(warnings, f.image("a.jpg") < f.image("b.jpg") ? a + "\n" + b : b + "\n" + a);
    EXPECT_EQ(f.script.messages, QStringList{"Enregistré !"});
    EXPECT_TRUE(fs::exists(f.work / "keypoints.json"));
}

}  // namespace
