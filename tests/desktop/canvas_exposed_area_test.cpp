// The canvas paints only the area it is asked to, from the picture prepared for the zoom: painted
// piece by piece it must give exactly what one whole paint gives, and at 100 % the codec's pixels.
#include "desktop/canvas_overlay.hpp"
#include "desktop/canvas_widget.hpp"
#include "editing/canvas_actions.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "model/workspace.hpp"
#include "support/fake_ui.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <QApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace tracewell;

namespace {

// One textured picture, and shapes of every kind lying across the edges of the pieces.
struct CanvasOnFolder {
    TempDir tmp;
    Workspace ws;
    FakeUi ui;
    CanvasActions actions{{ws, ui, nullptr}};
    CanvasWidget canvas{ws, actions};

    CanvasOnFolder()
    {
        writeBytes(tmp / "a.jpg", jpegBytes(texturedPicture(240, 160)));
        writeBytes(tmp / "b.jpg", jpegBytes(texturedPicture(160, 240)));
        ws.directory = tmp.path();
        ws.images = {"a.jpg", "b.jpg"};
        ws.imagesContent.resize(2);
        ws.pointsImages.resize(2);
        ws.rectangles.resize(2);
        ws.indexImage = 0;
        ws.imagesContent[0].polygones = {{{{10, 10}, {70, 12}, {60, 50}, {15, 45}}, "roof"},
                                         {{{100, 30}, {230, 40}, {200, 150}}, "wall"},
                                         {{}, "empty"},
                                         {{{120, 100}}, "dot"}};
        // Thin upright polygons whose numbers stick out to the right of their vertices, some of
        // them across an edge of a piece at every zoom.
        for (int x = 20; x < 230; x += 9)
            ws.imagesContent[0].polygones.push_back({{{x, 60}, {x + 1, 60}, {x + 1, 64}, {x, 64}}, "post"});
        ws.pointsImages[0].points = {{{30, 90}, "nose", 2}, {{150, 70}, "ear", 0}, {{236, 156}, "tail", 11}};
        ws.rectangles[0].rectangles = {{{40, 100}, {110, 150}, "box"}, {{180, 5}, {235, 60}, "sign"}};
        ws.polygone.points = {{5, 150}, {90, 130}};
        ws.up = {140, 155};
        ws.rectangle_.topleft = {200, 120};
        ws.classe_points_selected = "ear";
        canvas.setShowPointClasses(true);
    }

    void clearShapes()
    {
        ws.imagesContent[0].polygones.clear();
        ws.pointsImages[0].points.clear();
        ws.rectangles[0].rectangles.clear();
        ws.polygone.points.clear();
        ws.rectangle_.topleft = {-1, -1};
    }

    QImage paintWhole() { return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The picture is decoded behind: what the canvas shows once the worker has it.
    void showPicture() { showPicture(canvas); }
    static void showPicture(CanvasWidget& on)
    {
        on.pictureChanged();
        settle(on);
    }
    static void settle(CanvasWidget& on)
    {
        on.pictureCache().waitUntilIdle();
        QApplication::processEvents();
    }

    QImage paintInPieces(QSize piece)
    {
        QImage stitched(canvas.size(), QImage::Format_RGB32);
        QPainter painter(&stitched);
        for (int y = 0; y < canvas.height(); y += piece.height())
            for (int x = 0; x < canvas.width(); x += piece.width()) {
                const QRect area = QRect(QPoint(x, y), piece).intersected(canvas.rect());
                painter.drawPixmap(area.topLeft(), canvas.grab(area));
            }
        return stitched;
    }
};

}  // namespace

class CanvasExposedArea : public testing::TestWithParam<int> {};

TEST_P(CanvasExposedArea, PiecesOfThePictureGiveTheWholePicture)
{
    CanvasOnFolder f;
    f.clearShapes();
    f.canvas.setZoomPercent(GetParam());
    f.showPicture();
    const QImage whole = f.paintWhole();
    ASSERT_FALSE(whole.isNull());
    for (const QSize piece : {QSize(37, 29), QSize(64, 48)}) {
        const QImage pieces = f.paintInPieces(piece);
        ASSERT_EQ(pieces.size(), whole.size());
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                ASSERT_EQ(pieces.pixel(x, y), whole.pixel(x, y))
                    << "at (" << x << ", " << y << ") painted in pieces of " << piece.width() << "x" << piece.height();
    }
}

// The painter's own clipping may rasterise a clipped stroke a little differently, so each piece
// is held against the same piece drawn with nothing skipped.
TEST_P(CanvasExposedArea, SkippedShapesWouldNotHaveShown)
{
    CanvasOnFolder f;
    const double ratio = GetParam() / 100.0;
    const QSize size(static_cast<int>(240 * ratio), static_cast<int>(160 * ratio));
    const QSize piece(89, 67);
    OverlayView view;
    view.ratio = ratio;
    view.showPointClasses = true;
    view.font = f.canvas.font();
    view.fontColour = Qt::darkGray;
    for (int y = 0; y < size.height(); y += piece.height())
        for (int x = 0; x < size.width(); x += piece.width()) {
            const QRect area(QPoint(x, y), piece);
            QImage everything(size, QImage::Format_RGB32);
            QImage skipping(size, QImage::Format_RGB32);
            for (QImage* image : {&everything, &skipping}) {
                image->fill(Qt::white);
                QPainter painter(image);
                painter.setClipRect(area);
                view.exposed = image == &skipping ? area : QRect();
                paintOverlay(painter, f.ws, view);
            }
            ASSERT_EQ(skipping, everything) << "piece at (" << x << ", " << y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Zooms, CanvasExposedArea, testing::Values(25, 35, 100, 250));

TEST(CanvasPicture, FullZoomShowsTheCodecsPixelsAndSwitchesImages)
{
    CanvasOnFolder f;
    f.clearShapes();
    f.canvas.setZoomPercent(100);
    f.showPicture();
    const Picture decoded = decodeJpeg(readFileBytes(f.tmp / "a.jpg"));
    const QImage shown = f.paintWhole();
    ASSERT_EQ(shown.size(), QSize(240, 160));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const uint8_t* rgb = &decoded.rgb[(static_cast<std::size_t>(y) * 240 + x) * 3];
            ASSERT_EQ(shown.pixel(x, y), qRgb(rgb[0], rgb[1], rgb[2])) << "at (" << x << ", " << y << ")";
        }

    f.ws.indexImage = 1;
    f.canvas.pictureChanged();
    EXPECT_EQ(f.canvas.size(), QSize(160, 240));
    f.canvas.setZoomPercent(50);
    EXPECT_EQ(f.canvas.size(), QSize(80, 120));
}

TEST(CanvasPicture, AFileGoneBeforeAZoomChangeLeavesTheCanvasBlank)
{
    CanvasOnFolder f;
    f.canvas.setZoomPercent(100);
    f.showPicture();
    std::filesystem::remove(f.tmp / "a.jpg");
    f.canvas.setZoomPercent(50);
    CanvasOnFolder::settle(f.canvas);
    EXPECT_EQ(f.canvas.size(), QSize(0, 0));
    EXPECT_THROW(f.canvas.pictureChanged(), std::runtime_error);
    f.paintWhole();  // paints nothing, and does not fail
}

// The canvas keeps what a mouse move leaves unchanged; every other change must still show, as a
// canvas that never painted before draws it.
TEST(CanvasLayers, EveryChangeShowsAfterAPaint)
{
    const std::vector<std::pair<std::string, std::function<void(CanvasOnFolder&)>>> changes{
        {"rubber band", [](CanvasOnFolder& f) { f.ws.up = {20, 20}; }},
        {"stored vertex", [](CanvasOnFolder& f) { f.ws.imagesContent[0].polygones[0].points[1] = {90, 90}; }},
        {"polygon class highlighted", [](CanvasOnFolder& f) { f.ws.classe_polygones_selected = "wall"; }},
        {"keypoint moved", [](CanvasOnFolder& f) { f.ws.pointsImages[0].points[0].point = {200, 20}; }},
        {"rectangle removed", [](CanvasOnFolder& f) { f.ws.rectangles[0].rectangles.pop_back(); }},
        {"first corner", [](CanvasOnFolder& f) { f.ws.rectangle_.topleft = {-1, -1}; }},
        {"labels hidden", [](CanvasOnFolder& f) { f.canvas.setShowPointClasses(false); }},
        {"selection mode", [](CanvasOnFolder& f) {
             f.ws.polygoneSelected = 1;
             f.actions.setActionMode(SelectPolygon);
         }},
        {"other image", [](CanvasOnFolder& f) {
             f.ws.indexImage = 1;
             f.showPicture();
         }},
    };
    for (const auto& [name, change] : changes) {
        CanvasOnFolder f;
        f.ws.imagesContent[1] = f.ws.imagesContent[0];
        f.canvas.setZoomPercent(100);
        f.showPicture();
        f.paintWhole();
        change(f);
        const QImage kept = f.paintWhole();
        CanvasWidget fresh(f.ws, f.actions);
        fresh.setZoomPercent(100);
        fresh.setShowPointClasses(name != "labels hidden");
        CanvasOnFolder::showPicture(fresh);
        EXPECT_EQ(kept, fresh.grab().toImage().convertToFormat(QImage::Format_RGB32)) << name;
    }
}

// Once the worker is idle, a zoom step in or out shows the sharp picture of the new zoom at once,
// made from a level already decoded, and it is the picture a canvas opened at that zoom settles on.
TEST(CanvasPicture, AZoomStepShowsThePictureOfTheNewZoomAtOnce)
{
    CanvasOnFolder f;
    f.clearShapes();
    f.canvas.setZoomPercent(50);
    f.showPicture();
    for (const int zoom : {63, 124, 40, 25, 20}) {
        CanvasOnFolder::settle(f.canvas);
        f.canvas.setZoomPercent(zoom);
        EXPECT_TRUE(f.canvas.showsFinalPicture()) << zoom << " %";
        const QImage stepped = f.paintWhole();
        CanvasWidget fresh(f.ws, f.actions);
        fresh.setZoomPercent(zoom);
        CanvasOnFolder::showPicture(fresh);
        ASSERT_TRUE(fresh.showsFinalPicture());
        EXPECT_EQ(stepped, fresh.grab().toImage().convertToFormat(QImage::Format_RGB32)) << zoom << " %";
    }
}
