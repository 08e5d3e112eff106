#include "window_fixture.hpp"

#include "desktop/canvas_widget.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// A move of the mouse with no button held, as the window system sends it.
void moveOver(QWidget& widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&widget, &move);
}

struct HoverFixture : WindowFixture {
    HoverFixture()
    {
        showGreyPicture(200, 100, 100);
        window().runCommand(ChangeScope::CurrentImage, [this] {
            ws().imagesContent[0].polygones.push_back({{{10, 10}, {60, 10}, {60, 60}, {10, 60}}, "tooth"});
            ws().pointsImages[0].points.push_back({{100, 50}, "nose", 1});
            ws().rectangles[0].rectangles.push_back({{130, 20}, {190, 80}, "lip"});
            updateClasses(ws());
            return Outcome::Done;
        });
    }
    QString hoverAt(QPoint at)
    {
        moveOver(window().canvas(), at);
        settle();
        return window().statusBar()->currentMessage();
    }
};

}  // namespace

TEST(Hover, NamesWhatAClickWouldTakeInEachModeThatTakesAShape)
{
    HoverFixture f;
    const struct {
        int mode;
        QPoint at;
        const char* caption;
    } cases[] = {
        {2, {30, 30}, "Polygone 1 : tooth"},
        {1, {61, 59}, "Polygone 1 : tooth"},  // near a vertex
        {1, {30, 30}, ""},                    // inside, far from every vertex
        {4, {102, 51}, "Point 1 : nose"},
        {6, {150, 50}, "Rectangle 1 : lip"},
        {6, {30, 30}, ""},
        {0, {30, 30}, ""},  // drawing a polygon takes no shape
    };
    for (const auto& c : cases) {
        f.chooseMode(c.mode);
        EXPECT_EQ(f.hoverAt(c.at), c.caption) << "mode " << c.mode;
    }
    // The hovered polygon is drawn stronger than without the pointer over it.
    f.chooseMode(2);
    f.hoverAt({100, 95});
    const QImage plain = f.grabCanvas();
    f.hoverAt({30, 30});
    EXPECT_NE(f.grabCanvas(), plain);
}

// Right after the click that selects a shape the pointer is still on it: the selection's blue is
// drawn over the hover's halo. Leaving the canvas takes the hover away.
TEST(Hover, TheSelectionShowsUnderThePointerAndTheHoverEndsWhenThePointerLeaves)
{
    HoverFixture f;
    const QColor blue(0, 0, 255);
    const struct {
        int mode;
        QPoint at;      // on the shape
        QPoint stroke;  // a pixel of its outline
    } cases[] = {
        {2, {30, 30}, {10, 35}},
        {6, {150, 50}, {130, 50}},
    };
    for (const auto& c : cases) {
        f.chooseMode(c.mode);
        QTest::mouseClick(&f.window().canvas(), Qt::LeftButton, {}, c.at);
        f.hoverAt(c.at);
        EXPECT_EQ(f.canvasPixel(c.stroke.x(), c.stroke.y()), blue) << "mode " << c.mode;
    }
    f.chooseMode(2);
    f.hoverAt({100, 95});
    const QImage withoutHover = f.grabCanvas();
    EXPECT_FALSE(f.hoverAt({30, 30}).isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&f.window().canvas(), &leave);
    f.settle();
    EXPECT_EQ(f.window().statusBar()->currentMessage(), "");
    EXPECT_EQ(f.grabCanvas(), withoutHover);
}

TEST(Hover, ARectangleBeingPlacedShowsItsOutlineToThePointer)
{
    HoverFixture f;
    f.chooseMode(5);
    QTest::mouseClick(&f.window().canvas(), Qt::LeftButton, {}, QPoint(20, 70));
    moveOver(f.window().canvas(), QPoint(80, 95));
    const QImage canvas = f.grabCanvas();
    int cyan = 0;
    for (int x = 25; x < 75; ++x)
        cyan += canvas.pixelColor(x, 95) == QColor(0, 255, 255) ? 1 : 0;
    EXPECT_GT(cyan, 10);  // the dashed bottom edge
}
