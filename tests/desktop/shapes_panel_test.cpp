/*
 * Drives the shapes panel of a real window on a folder of two generated pictures. Shapes are added
 * through the window's command path, so undo and class counting see them. The test then reads back
 * the displayed rows of the shape list and the class list. Clicks, double clicks and ticks on
 * those lists are checked against the workspace, the action mode and the view options.
 */
#include "dialog_script.hpp"
#include "window_fixture.hpp"

#include "desktop/canvas_widget.hpp"
#include "desktop/edit_menu.hpp"
#include "desktop/shapes_panel.hpp"
#include "desktop/view_options.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QListView>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

struct PanelFixture : WindowFixture {
    PanelFixture()
    {
        // Two 64×48 pictures, so that shapes added to the second image count in the class list but
        // never show in the shape list.
        writeGeneratedJpegs(work / "photos", 2, 64, 48);
        show();
        openFolder(work / "photos");
    }

    void add(std::function<void(Workspace&)> change)
    {
        // Running the change as a current-image command makes it one undoable step, which is what
        // the undo check further down relies on.
        window().runCommand(ChangeScope::CurrentImage, [&] {
            change(ws());
            // Recounting the classes inside the same command keeps the class list in step with the
            // change.
            updateClasses(ws());
            return Outcome::Done;
        });
    }
    ShapesPanel& panel() { return window().shapesPanel(); }
    QStringList shapeLines()
    {
        QStringList lines;
        // Only column 0 is read: its display text is the whole line as the user sees it.
        auto* model = panel().shapeList().model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }
    QStringList classLines()
    {
        QStringList lines;
        for (int row = 0; row < panel().classList().count(); ++row)
            lines << panel().classList().item(row)->text();
        return lines;
    }
};

}  // namespace

TEST(ShapesPanel, ListsTheImagesShapesAndTheFolderClassesAndFollowsUndo)
{
    PanelFixture f;
    f.add([](Workspace& ws) {
        ws.imagesContent[0].polygones.push_back({{{1, 1}, {30, 1}, {30, 30}}, "tooth"});
        ws.pointsImages[0].points.push_back({{5, 5}, "nose", 1});
        ws.rectangles[0].rectangles.push_back({{2, 2}, {20, 20}, "lip"});
        ws.imagesContent[1].polygones.push_back({{{1, 1}, {9, 1}, {9, 9}}, "tooth"});
    });
    // Only the current image's shapes are listed, polygons before points before rectangles. The
    // class counts cover the folder, so tooth counts the polygon of the second image too.
    EXPECT_EQ(f.shapeLines(), (QStringList{"Polygone 1 : tooth", "Point 1 : nose", "Rectangle 1 : lip"}));
    EXPECT_EQ(f.classLines(), (QStringList{"tooth (2)", "nose (1)", "lip (1)"}));

    f.add([](Workspace& ws) { ws.imagesContent[0].polygones.push_back({{{40, 1}, {50, 1}, {50, 9}}, "gum"}); });
    EXPECT_EQ(f.shapeLines().size(), 4);
    // The new polygon is inserted after the first polygon, before the point, not appended at the
    // end.
    EXPECT_EQ(f.shapeLines()[1], "Polygone 2 : gum");
    f.window().findChild<EditMenu*>()->undo();
    EXPECT_EQ(f.shapeLines().size(), 3);
    EXPECT_FALSE(f.classLines().contains("gum (1)"));

    f.ws().langue = 1;
    // After changelangue with langue 1, polygon lines change their wording while rectangle lines
    // keep theirs.
    f.window().changelangue();
    EXPECT_EQ(f.shapeLines()[2], "Rectangle 1 : lip");
    EXPECT_EQ(f.shapeLines()[0], "Polygon 1 : tooth");
}

TEST(ShapesPanel, AClickSelectsTheShapeInItsModeAndAnUntickedClassIsHidden)
{
    PanelFixture f;
    f.add([](Workspace& ws) {
        ws.imagesContent[0].polygones.push_back({{{1, 1}, {30, 1}, {30, 30}}, "tooth"});
        ws.rectangles[0].rectangles.push_back({{2, 2}, {20, 20}, "lip"});
    });
    QListView& list = f.panel().shapeList();
    // Row 1 is the rectangle. Clicking it switches the action mode and selects rectangle 0.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
    f.settle();
    EXPECT_EQ(f.window().actionMode(), 6);
    EXPECT_EQ(f.ws().rectangleselected, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(0, 0)).center());
    f.settle();
    EXPECT_EQ(f.window().actionMode(), 2);
    EXPECT_EQ(f.ws().polygoneSelected, 0);
    // Selecting the polygon clears the rectangle selection back to -1.
    EXPECT_EQ(f.ws().rectangleselected, -1);

    QListWidgetItem* lip = f.panel().classList().item(1);
    ASSERT_EQ(lip->text(), "lip (1)");
    // Unticking a class hides it in the view options, and only that class.
    lip->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(f.window().viewOptions().hidden("lip"));
    EXPECT_FALSE(f.window().viewOptions().hidden("tooth"));
}

TEST(ShapesPanel, ADoubleClickChangesTheClassThroughTheClassDialog)
{
    PanelFixture f;
    f.add([](Workspace& ws) { ws.imagesContent[0].polygones.push_back({{{1, 1}, {30, 1}, {30, 30}}, "tooth"}); });
    QListView& list = f.panel().shapeList();
    DialogScript script;
    script.answerClass("crown");
    const QPoint line = list.visualRect(list.model()->index(0, 0)).center();
    // The single click first selects the line; the double click then opens the class dialog that
    // the script answers.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, line);
    EXPECT_TRUE(script.finished());
    f.settle();
    EXPECT_EQ(f.ws().imagesContent[0].polygones[0].classe, "crown");
    EXPECT_EQ(f.shapeLines(), (QStringList{"Polygone 1 : crown"}));
}

// What a shape's LabelMe file gave it beside its class is shown after it, to read.
TEST(ShapesPanel, ShowsTheGroupDescriptionAndFlagsALabelMeShapeCarries)
{
    PanelFixture f;
    f.add([](Workspace& ws) {
        // Only group_id, description and flags show in the line. The label, points and shape_type
        // members are not shown.
        auto carried = std::make_shared<CarriedShape>();
        carried->members = {{"label", ""}, {"points", ""}, {"group_id", "2"}, {"description", "\"worn\""},
                            {"shape_type", "\"polygon\""}, {"flags", "{\"occluded\":true}"}};
        ws.imagesContent[0].polygones.push_back({{{1, 1}, {30, 1}, {30, 30}}, "tooth", carried});
        ws.imagesContent[0].polygones.push_back({{{40, 1}, {50, 1}, {50, 9}}, "gum"});
    });
    EXPECT_EQ(f.shapeLines(), (QStringList{"Polygone 1 : tooth (groupe 2, \"worn\", drapeaux : occluded)", "Polygone 2 : gum"}));
}
