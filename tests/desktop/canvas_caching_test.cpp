// The canvas keeps what a change leaves in place (the picture with the polygons, and during a
// vertex drag everything but the dragged vertex's edges): after any change, what it shows must be
// what painting everything afresh shows, and skipping what cannot show must change no
// pixel of the area painted.
#include "window_fixture.hpp"

#include "desktop/canvas_overlay.hpp"
#include "desktop/canvas_widget.hpp"
#include "desktop/edit_menu.hpp"
#include "desktop/view_options.hpp"
#include "editing/canvas_actions.hpp"
#include "io/file_io.hpp"
#include "model/workspace.hpp"
#include "support/fake_ui.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/one_image_workspace.hpp"
#include "support/temp_dir.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace tracewell;

namespace {

// A wavy ring of many vertices around (cx, cy), several of them on one pixel at small zooms,
// reaching `beyond` pixels past the picture's left and top edges.
tpolygon ring(int cx, int cy, int radius, int vertices, const std::string& classe)
{
    // The radius wavers by up to 12 pixels, 40 times around the ring; with 900 vertices at radius
    // 70 neighbouring vertices are about half a pixel apart.
    tpolygon polygon{{}, classe};
    for (int j = 0; j < vertices; ++j) {
        const double angle = j * 2 * M_PI / vertices;
        const double r = radius + 12 * std::sin(angle * 40);
        // Coordinates are rounded to whole pixels, so at small zooms several vertices fall on one
        // pixel.
        polygon.points.push_back({cx + static_cast<int>(std::lround(r * std::cos(angle))),
                                  cy + static_cast<int>(std::lround(r * std::sin(angle)))});
    }
    return polygon;
}

// Polygons under and over a large ring, one of a single vertex, a keypoint and a rectangle.
void addShapes(Workspace& ws, std::size_t image)
{
    // The order sets which shape is drawn over which: "coast" lies under "wall", "dot" has a
    // single vertex, and "edge", centred at (20, 30) with radius up to 52, reaches past the left
    // and top edges.
    ws.imagesContent[image].polygones = {{{{10, 10}, {90, 14}, {70, 60}, {12, 50}}, "roof"},
                                         ring(120, 90, 70, 900, "coast"),
                                         {{{150, 40}, {230, 70}, {180, 150}}, "wall"},
                                         {{{60, 120}}, "dot"},
                                         ring(20, 30, 40, 300, "edge")};
    ws.pointsImages[image].points = {{{100, 100}, "nose", 2}};
    ws.rectangles[image].rectangles = {{{30, 110}, {110, 150}, "box"}};
}

// Two pictures of swapped sizes, each with the same shapes, added in one command, and shown at
// 100% zoom.
struct CachingFixture : WindowFixture {
    CachingFixture()
    {
        std::filesystem::create_directories(work / "photos");
        writeBytes(work / "photos" / "a.jpg", jpegBytes(texturedPicture(240, 160)));
        writeBytes(work / "photos" / "b.jpg", jpegBytes(texturedPicture(160, 240)));
        show();
        openFolder(work / "photos");
        // The shapes of both images go in through one AllImages command.
        window().runCommand(ChangeScope::AllImages, [this] {
            addShapes(ws(), 0);
            addShapes(ws(), 1);
            return Outcome::Done;
        });
        window().zoomTo(100);
        settle();
    }

    CanvasWidget& canvas() { return window().canvas(); }

    QPoint canvasPos(TPoint p)
    {
        // Workspace coordinates times the canvas ratio, rounded: at ratio 1.5, (100, 60) becomes
        // (150, 90).
        const double r = canvas().ratio();
        return {static_cast<int>(std::lround(p.X * r)), static_cast<int>(std::lround(p.Y * r))};
    }
    TPoint vertex(std::size_t polygon, std::size_t j)
    {
        return ws().imagesContent[static_cast<std::size_t>(ws().indexImage)].polygones[polygon].points[j];
    }
    void mouse(QEvent::Type type, TPoint at, Qt::MouseButtons buttons)
    {
        const QPointF pos(canvasPos(at));
        // A move event carries no button of its own but keeps the held buttons; a press or a
        // release carries the left button.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, canvas().mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &event);
    }
    void press(TPoint at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void drag(TPoint at) { mouse(QEvent::MouseMove, at, Qt::LeftButton); }
    void release(TPoint at) { mouse(QEvent::MouseButtonRelease, at, Qt::NoButton); }

    // What the window's canvas shows, and everything drawn afresh over its picture by the plain
    // painter: nothing kept, nothing skipped, no stamps.
    std::pair<QImage, QImage> keptAndRepainted()
    {
        canvas().setHover({});  // the hovered shape is drawn over the layers, from nothing kept
        const QImage kept = grabCanvas();
        // A copy of the workspace with every shape removed, including the polygon and the
        // rectangle being drawn, gives a canvas that shows the picture alone.
        Workspace bare = ws();
        for (std::size_t image = 0; image < bare.images.size(); ++image) {
            bare.imagesContent[image].polygones.clear();
            bare.pointsImages[image].points.clear();
            bare.rectangles[image].rectangles.clear();
        }
        bare.polygone.points.clear();
        bare.rectangle_.topleft = {-1, -1};
        CanvasWidget pictureOnly(bare, window().canvasActions());
        pictureOnly.setZoomPercent(canvas().zoomPercent());
        pictureOnly.pictureChanged();
        // The scaled picture is made in the background, so the test waits for it and processes
        // events before grabbing.
        pictureOnly.pictureCache().waitUntilIdle();
        QApplication::processEvents();
        QImage repainted = pictureOnly.grab().toImage().convertToFormat(QImage::Format_RGB32);
        OverlayView view;
        view.ratio = canvas().ratio();
        view.actionMode = window().actionMode();
        view.font = canvas().font();
        view.fontColour = canvas().palette().color(QPalette::WindowText);
        view.look = window().viewOptions().look(ws());
        QPainter painter(&repainted);
        // The overlay is painted by paintOverlay with the window's current mode and look, over the
        // picture alone.
        paintOverlay(painter, ws(), view);
        painter.end();
        return {kept, repainted};
    }
};

}  // namespace

// The steps run in order, each on the state the previous ones left, and after every step the
// canvas must equal a fresh repaint pixel for pixel.
TEST(CanvasCaching, EveryChangeShowsAsAFreshCanvasDrawsIt)
{
    CachingFixture f;
    // These vertices are read before any step, so later steps use their first positions.
    const TPoint ringVertex = f.vertex(1, 100);
    const TPoint lastVertex = f.vertex(4, 299);
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"shown", [] {}},
        {"vertex grabbed", [&] {
             f.chooseMode(EditPolygon);
             // In EditPolygon mode a press on a vertex starts its drag.
             f.press(ringVertex);
         }},
        {"vertex dragged", [&] { f.drag({ringVertex.X + 15, ringVertex.Y - 9}); }},
        {"vertex dragged over the polygon drawn after", [&] { f.drag({170, 80}); }},
        {"vertex dragged past the edge", [&] { f.drag({239, 0}); }},
        {"vertex dropped", [&] { f.release({200, 60}); }},
        {"undone", [&] { f.window().findChild<EditMenu*>()->undo(); }},
        {"zoomed in", [&] { f.window().zoomTo(150); }},
        {"last vertex of the last polygon dragged", [&] {
             // Vertex 299 is the last of "edge", so one of its two edges closes back to vertex 0.
             f.press(lastVertex);
             f.drag({lastVertex.X + 30, lastVertex.Y + 20});
         }},
        {"dragged again", [&] { f.drag({lastVertex.X + 31, lastVertex.Y + 24}); }},
        {"zoomed while dragging: the picture of the zoom arrives", [&] { f.window().zoomTo(120); }},
        {"dropped", [&] { f.release({lastVertex.X + 31, lastVertex.Y + 24}); }},
        {"zoomed out", [&] { f.window().zoomTo(35); }},
        {"dragged at that zoom", [&] {
             // Read at this step, after the undo, so it is coast's first vertex as it now stands.
             f.press(f.vertex(1, 0));
             f.drag({100, 140});
         }},
        {"dropped there", [&] { f.release({100, 141}); }},
        {"polygon selected", [&] {
             f.chooseMode(SelectPolygon);
             // The selection is set directly, and refreshView is then needed for the canvas to
             // show it.
             f.ws().polygoneSelected = 2;
             f.window().refreshView();
         }},
        {"class colours off", [&] { f.window().viewOptions().setClassColours(false); }},
        {"dragged in the classic look", [&] {
             f.chooseMode(EditPolygon);
             f.press(f.vertex(2, 1));
             f.drag({120, 90});
         }},
        {"other image while dragging", [&] { QTest::keyClick(&f.window(), Qt::Key_PageDown); }},
        {"back", [&] {
             // The drag started on the previous image ends on this one, and then the first image
             // is shown again.
             f.release({10, 10});
             QTest::keyClick(&f.window(), Qt::Key_PageUp);
         }},
        {"class colours on", [&] { f.window().viewOptions().setClassColours(true); }},
        {"class renamed: its colour", [&] {
             f.window().runCommand(ChangeScope::CurrentImage, [&] {
                 // Coast becomes "wall", so it takes wall's colour.
                 f.ws().imagesContent[0].polygones[1].classe = "wall";
                 return Outcome::Done;
             });
         }},
        {"fill off", [&] { f.window().viewOptions().setFillPolygons(false); }},
        {"dragged without fill", [&] {
             f.press(f.vertex(1, 450));
             f.drag({60, 20});
         }},
        {"class hidden while dragging", [&] { f.window().viewOptions().setHidden("roof", true); }},
        {"dropped without fill", [&] { f.release({61, 21}); }},
    };
    // ASSERT stops at the first step that differs, and the step's name tells which one.
    for (const auto& [name, step] : steps) {
        step();
        const auto [kept, repainted] = f.keptAndRepainted();
        ASSERT_EQ(kept.size(), repainted.size()) << name;
        ASSERT_TRUE(kept == repainted) << name;
    }
}

namespace {

// The picture of a canvas, piece by piece, with the overlay drawn over each piece by the plain
// painter: nothing skipped, no stamps. The canvas's layers are made on the area they show, so
// the reference is drawn on a device of that area too.
struct PiecesFixture {
    TempDir tmp;
    Workspace ws = oneImageWorkspace();
    FakeUi ui;
    // The canvases of this fixture act on `ws` through this CanvasActions.
    CanvasActions actions{{ws, ui, nullptr}};

    PiecesFixture()
    {
        writeBytes(tmp / "a.jpg", jpegBytes(texturedPicture(240, 160)));
        ws.directory = tmp.path();
        addShapes(ws, 0);
        // Points and rectangles are removed, so only the polygons are drawn.
        ws.pointsImages[0].points.clear();
        ws.rectangles[0].rectangles.clear();
    }

    static void show(CanvasWidget& canvas, int zoom, const ShapeLook& look)
    {
        // Sets the zoom and look, asks for the picture again, and waits until it is in place
        // before anything is grabbed.
        canvas.setZoomPercent(zoom);
        canvas.setLook(look);
        canvas.pictureChanged();
        canvas.pictureCache().waitUntilIdle();
        QApplication::processEvents();
    }
};

}  // namespace

// The parameter is the zoom, in percent.
class CanvasSkipping : public testing::TestWithParam<int> {};

TEST_P(CanvasSkipping, WhatIsLeftOutWouldNotHaveShownInTheArea)
{
    PiecesFixture f;
    for (const bool fill : {true, false}) {
        ShapeLook look;
        look.classColours = true;
        look.fillPolygons = fill;
        // Explicit colours for two classes, so class colours and fills are drawn in several
        // colours.
        look.colours = {{"coast", qRgb(30, 200, 90)}, {"wall", qRgb(200, 40, 220)}};
        CanvasWidget canvas(f.ws, f.actions);
        PiecesFixture::show(canvas, GetParam(), look);
        // The picture alone, from a canvas with no polygon.
        Workspace bare = f.ws;
        bare.imagesContent[0].polygones.clear();
        CanvasWidget pictureOnly(bare, f.actions);
        PiecesFixture::show(pictureOnly, GetParam(), look);
        OverlayView view;
        view.ratio = canvas.ratio();
        view.font = canvas.font();
        view.fontColour = canvas.palette().color(QPalette::WindowText);
        view.look = look;
        // Piece sizes that do not divide the canvas size, so the pieces at the right and bottom
        // edges are cut short.
        for (const QSize piece : {QSize(89, 67), QSize(50, 170)})
            for (int y = 0; y < canvas.height(); y += piece.height())
                for (int x = 0; x < canvas.width(); x += piece.width()) {
                    const QRect area = QRect(QPoint(x, y), piece).intersected(canvas.rect());
                    // The reference starts from the polygon-free canvas's picture of the same
                    // area.
                    QImage reference = pictureOnly.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
                    {
                        QPainter painter(&reference);
                        // Shifting by the piece's top-left corner puts the overlay, drawn in
                        // canvas coordinates, at the right place on the piece.
                        painter.translate(-area.topLeft());
                        paintOverlay(painter, f.ws, view);
                    }
                    // The canvas draws only this area, possibly leaving out shapes, and the result
                    // must match the full overlay painted over the piece.
                    const QImage shown = canvas.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
                    ASSERT_TRUE(shown == reference) << "fill " << fill << ", piece at (" << x << ", " << y << ") of "
                                                    << area.width() << "x" << area.height();
                }
    }
}

// Zooms from 20% to 250%, where vertices crowd into one pixel or spread apart.
INSTANTIATE_TEST_SUITE_P(Zooms, CanvasSkipping, testing::Values(20, 50, 100, 250));
