// Markers, numbers and labels copied from stamps must give the very pixels of drawing them in
// place, on the kinds of image the canvas paints on and at whole-number pixel ratios.
#include "desktop/canvas_overlay.hpp"
#include "desktop/shape_stamps.hpp"
#include "model/workspace.hpp"
#include "support/one_image_workspace.hpp"

#include <QApplication>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Shapes of every colour, many numbers, labels with letters that reach below and beyond their
// advance, and shapes across the image's edges.
Workspace shapesOfEveryKind()
{
    Workspace ws = oneImageWorkspace();
    auto& polygons = ws.imagesContent[0].polygones;
    for (int i = 0; i < 120; ++i) {
        const int x = -10 + (i % 12) * 27;
        const int y = -8 + (i / 12) * 23;
        polygons.push_back({{{x, y}, {x + 19, y + 2}, {x + 12, y + 17}}, i % 4 == 0 ? "car" : "tree"});
    }
    ws.classe_polygones_selected = "car";
    ws.polygoneSelected = 7;
    ws.polygoneChanged = 9;
    ws.pointChanged = 1;
    ws.ch = {250, 3};
    const char* const classes[] = {"nose", "jaw", "fjord", "épaule", "W", "ffi", ""};
    for (int i = 0; i < 40; ++i)
        ws.pointsImages[0].points.push_back({{-3 + (i % 8) * 42, 2 + (i / 8) * 51}, classes[i % 7], i * 37 % 200});
    ws.classe_points_selected = "jaw";
    ws.pointselected = 3;
    ws.rectangle_.topleft = {318, 228};
    return ws;
}

QImage painted(const Workspace& ws, OverlayView view, QImage::Format format, qreal pixelRatio)
{
    QImage image(QSize(320, 230) * pixelRatio, format);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(QColor(90, 140, 60));
    QPainter painter(&image);
    paintOverlay(painter, ws, view);
    return image;
}

struct Target {
    QImage::Format format;
    qreal pixelRatio;
};

class StampedOverlay : public testing::TestWithParam<Target> {};

}  // namespace

TEST_P(StampedOverlay, GivesThePixelsOfDrawingInPlace)
{
    const Workspace ws = shapesOfEveryKind();
    // Class colours put the class after each number: most "car" and "tree" labels are reported
    // wider than their box by the font but are not, a few really reach beyond it.
    ShapeLook classes;
    classes.classColours = true;
    classes.fillPolygons = true;
    classes.classNames = true;
    classes.colours = {{"car", qRgb(250, 240, 20)}, {"tree", qRgb(20, 30, 160)}};
    for (const int mode : {1, 2, 4}) {
        for (const bool labels : {false, true}) {
            OverlayView view;
            view.ratio = 1;
            view.actionMode = mode;
            view.showPointClasses = labels;
            view.look = labels ? classes : ShapeLook{};
            view.font = QApplication::font();
            view.fontColour = Qt::darkGray;
            const QImage inPlace = painted(ws, view, GetParam().format, GetParam().pixelRatio);
            ShapeStamps stamps;
            view.stamps = &stamps;
            // The first paint makes the stamps, the second one only copies them.
            for (int paint = 0; paint < 2; ++paint)
                ASSERT_EQ(painted(ws, view, GetParam().format, GetParam().pixelRatio), inPlace)
                    << "mode " << mode << (labels ? " with labels" : "") << ", paint " << paint;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, StampedOverlay,
                         testing::Values(Target{QImage::Format_RGB32, 1}, Target{QImage::Format_ARGB32_Premultiplied, 1},
                                         Target{QImage::Format_RGB32, 2}));

// A label alone on a varied background, where nothing drawn after it covers what reaches beyond
// its box: the last of `number` polygons, those before it of a hidden class.
TEST(ShapeStamps, LabelsReachingBeyondTheirBoxMatchDrawingInPlace)
{
    for (const int number : {5, 17, 48, 120}) {
        Workspace ws = oneImageWorkspace();
        auto& polygons = ws.imagesContent[0].polygones;
        polygons.assign(static_cast<std::size_t>(number) - 1, {{{1, 1}, {3, 1}, {2, 3}}, "hidden"});
        polygons.push_back({{{40, 20}, {70, 22}, {52, 44}}, "car"});
        OverlayView view;
        view.ratio = 1;
        view.font = QApplication::font();
        view.look.classColours = true;
        view.look.classNames = true;
        view.look.colours = {{"car", qRgb(20, 30, 160)}};
        view.look.hidden = {"hidden"};
        const auto paint = [&] {
            QImage image(160, 80, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb(x * 3 % 256, y * 7 % 256, (x + y) * 5 % 256));
            QPainter painter(&image);
            paintOverlay(painter, ws, view);
            return image;
        };
        const QImage inPlace = paint();
        ShapeStamps stamps;
        view.stamps = &stamps;
        EXPECT_EQ(paint(), inPlace) << "label " << number << " car";
    }
}

TEST(ShapeStamps, FitOnlyWholePixelMoves)
{
    QImage image(40, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_TRUE(ShapeStamps::fits(painter));
    painter.translate(-7, 3);
    EXPECT_TRUE(ShapeStamps::fits(painter));
    painter.translate(0.5, 0);
    EXPECT_FALSE(ShapeStamps::fits(painter));
    painter.resetTransform();
    painter.scale(2, 2);
    EXPECT_FALSE(ShapeStamps::fits(painter));
    painter.end();

    QImage fractional(50, 50, QImage::Format_RGB32);
    fractional.setDevicePixelRatio(1.25);
    QPainter onFractional(&fractional);
    EXPECT_FALSE(ShapeStamps::fits(onFractional));
}
