/*
 * Tests the canvas as the main window shows it. Each test opens a folder holding one grey picture
 * at a chosen zoom and pushes shapes straight into the workspace. It then reads back single canvas
 * pixels, the canvas size and ratio, or the widget-to-image mapping of toImage. The expected
 * colours are pure primaries or cyan, so pixels are compared as exact QColor values.
 */
#include "window_fixture.hpp"

#include "desktop/canvas_widget.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor green(0, 255, 0);
const QColor cyan(0, 255, 255);

// A window on a folder holding one grey picture of the given size.
struct CanvasFixture : WindowFixture {
    CanvasFixture(int width, int height, int zoom) { showGreyPicture(width, height, zoom); }

    QColor at(int x, int y) { return canvasPixel(x, y); }
};

}  // namespace

TEST(Canvas, NoFolderShowsImageZeroOfZero)
{
    WindowFixture f;
    f.show();
    EXPECT_EQ(f.window().findChild<QLabel*>("Label9")->text(), "Image : 0 / 0");
    EXPECT_EQ(f.window().canvas().size(), QSize(0, 0));
}

TEST(Canvas, AVertexIsDrawnAtItsScaledPositionHalvesToEven)
{
    CanvasFixture f(4000, 3000, 50);
    EXPECT_EQ(f.window().canvas().size(), QSize(2000, 1500));
    f.ws().imagesContent[0].polygones.push_back({{{101, 7}, {1000, 7}, {1000, 900}}, "roof"});
    // (101, 7) times 0.5 gives (50.5, 3.5); rounding halves to even gives pixel (50, 4), not (51,
    // 4).
    EXPECT_EQ(f.at(50, 4), red);
    // toImage divides by the 0.5 ratio: (101, 33) becomes (202, 66).
    EXPECT_EQ(f.window().canvas().toImage(QPoint(101, 33)), (TPoint{202, 66}));
}

TEST(Canvas, TheSelectedPolygonIsBlueInSelectionModeOnly)
{
    CanvasFixture f(400, 300, 100);
    f.ws().imagesContent[0].polygones.push_back({{{20, 20}, {60, 20}, {60, 60}}, "a"});
    f.ws().imagesContent[0].polygones.push_back({{{200, 200}, {260, 200}, {260, 260}}, "b"});
    f.ws().polygoneSelected = 1;
    f.chooseMode(0);
    EXPECT_EQ(f.at(200, 200), red);
    f.chooseMode(2);
    // The selection is set again after the mode change, so the blue check does not depend on what
    // choosing mode 2 does to it.
    f.ws().polygoneSelected = 1;
    EXPECT_EQ(f.at(200, 200), blue);
    EXPECT_EQ(f.at(20, 20), red);
}

TEST(Canvas, TheSmallerSideIsNeverDrawnUnderTwentyPixels)
{
    CanvasFixture f(1000, 500, 2);
    // At 2 % the picture would be 20 x 10; the smaller side is held at 20 pixels, so the ratio
    // becomes 20 / 500 = 0.04 and the width 1000 * 0.04 = 40.
    EXPECT_EQ(f.window().canvas().size(), QSize(40, 20));
    EXPECT_DOUBLE_EQ(f.window().canvas().ratio(), 0.04);
    // 10 / 0.04 = 250 on both axes.
    EXPECT_EQ(f.window().canvas().toImage(QPoint(10, 10)), (TPoint{250, 250}));
}

TEST(Canvas, KeypointsRectanglesAndTheFirstCornerInTheirColours)
{
    CanvasFixture f(400, 300, 100);
    f.ws().pointsImages[0].points.push_back({{100, 100}, "nose", 2});
    f.ws().rectangles[0].rectangles.push_back({{200, 50}, {300, 150}, "box"});
    f.ws().rectangle_.topleft = {50, 250};
    const QImage canvas = f.grabCanvas();
    EXPECT_EQ(canvas.pixelColor(105, 100), green);  // the ring of radius 5
    EXPECT_EQ(canvas.pixelColor(250, 50), green);   // the rectangle's top edge
    EXPECT_EQ(canvas.pixelColor(50, 250), cyan);
}

TEST(Canvas, PointClassLabelsShowThePolygonNumberAndTheClass)
{
    CanvasFixture f(400, 300, 100);
    f.ws().pointsImages[0].points.push_back({{200, 150}, "nose", 2});
    const QImage without = f.grabCanvas();
    f.window().findChild<QAbstractButton*>("CheckBox1")->click();
    const QImage with = f.grabCanvas();
    // The label "2nose" sits on a yellow box centred above the point.
    const auto yellowAbove = [](const QImage& canvas) {
        int yellow = 0;
        // Columns 170 to 229 are centred on the point's x of 200, and row 132 lies 18 pixels above
        // its y of 150.
        for (int x = 170; x < 230; ++x)
            yellow += canvas.pixelColor(x, 132) == QColor(255, 255, 0);
        return yellow;
    };
    EXPECT_EQ(yellowAbove(without), 0);
    EXPECT_GT(yellowAbove(with), 10);
}

TEST(Canvas, ZoomPresetsSetTheZoomAndResizeTheCanvas)
{
    CanvasFixture f(400, 300, 50);
    const std::pair<const char*, int> presets[] = {{"Button29", 10}, {"Button13", 25},  {"Button30", 35},
                                                   {"Button14", 50}, {"Button17", 75},  {"Button15", 100},
                                                   {"Button16", 150}, {"Button18", 250}};
    for (const auto& [name, percent] : presets) {
        f.window().findChild<QAbstractButton*>(name)->click();
        EXPECT_EQ(f.window().findChild<QSpinBox*>("SpinEdit1")->value(), percent) << name;
        // Integer division, as the canvas width is a whole number: 35 % of 400 gives 140.
        EXPECT_EQ(f.window().canvas().width(), 400 * percent / 100) << name;
    }
}
