// The outline tools in the window: keys 8 and 9, the magnetic polygon with its live path, Enter and
// Backspace, the freehand trace, the snap button and key, each ending as one undoable change.
#include "desktop/canvas_widget.hpp"
#include "desktop/radio_group.hpp"
#include "dialog_script.hpp"
#include "support/image_fixtures.hpp"
#include "window_fixture.hpp"

#include <opencv2/imgproc.hpp>

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace tracewell;

namespace {

// Where a pixel is from the border of the square 100..299.
double offTheSquare(TPoint p)
{
    const double dx = std::min(std::abs(p.X - 100), std::abs(p.X - 299));
    const double dy = std::min(std::abs(p.Y - 100), std::abs(p.Y - 299));
    return std::min(dx, dy);
}

struct OutlineFixture : WindowFixture {
    OutlineFixture()
    {
        std::filesystem::create_directories(work / "photos");
        cv::Mat picture(400, 400, CV_8UC3, cv::Scalar(190, 200, 210));
        cv::Mat grain(400, 400, CV_8UC3);
        cv::RNG(9).fill(grain, cv::RNG::UNIFORM, 0, 12);
        picture -= grain;
        cv::rectangle(picture, cv::Point(100, 100), cv::Point(299, 299), cv::Scalar(60, 50, 40), cv::FILLED);
        writePicture(work / "photos" / "square.png", picture);
        show();
        openFolder(work / "photos");
        window().findChild<QSpinBox*>("SpinEdit1")->setValue(100);
        settle();
    }
    CanvasWidget& canvas() { return window().canvas(); }
    RadioGroup* modes() { return window().findChild<RadioGroup*>("RadioGroup1"); }
    // The offscreen platform gives the window back no activation after a modal dialog; the
    // window's shortcuts (Ctrl+Z, E, Backspace) need it.
    void activate()
    {
        QApplication::setActiveWindow(&window());
        settle();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        activate();
        QTest::keyClick(&window(), key, modifiers);
    }
    void clickCanvas(QPoint at)
    {
        activate();
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at);
    }
    std::vector<tpolygon>& polygons() { return ws().imagesContent[0].polygones; }

    DialogScript script;
};

}  // namespace

TEST(OutlineTools, TheTwoNewActionsHaveTheirCaptionsInBothLanguages)
{
    OutlineFixture f;
    f.ws().langue = 0;
    f.window().changelangue();
    EXPECT_EQ(f.modes()->itemText(7).toStdString(), "Polygone magnétique");
    EXPECT_EQ(f.modes()->itemText(8).toStdString(), "Polygone à main levée");
    EXPECT_EQ(f.window().findChild<QPushButton*>("SnapButton")->text().toStdString(), "Coller aux contours");
    f.ws().langue = 1;
    f.window().changelangue();
    EXPECT_EQ(f.modes()->itemText(7).toStdString(), "Magnetic polygon");
    EXPECT_EQ(f.modes()->itemText(8).toStdString(), "Freehand polygon");
    EXPECT_EQ(f.window().findChild<QPushButton*>("SnapButton")->text().toStdString(), "Snap to the edges");
}

TEST(OutlineTools, ThreeMagneticClicksAndEnterMakeTheSquareInOneUndoStep)
{
    OutlineFixture f;
    f.key(Qt::Key_8);
    ASSERT_EQ(f.modes()->itemIndex(), 7);
    for (const QPoint at : {QPoint(100, 100), QPoint(299, 100), QPoint(299, 299)})
        f.clickCanvas(at);
    // Backspace takes the third anchor back; it is clicked again.
    const std::size_t withThree = f.ws().polygone.points.size();
    f.key(Qt::Key_Backspace);
    EXPECT_LT(f.ws().polygone.points.size(), withThree);
    EXPECT_EQ(f.ws().polygone.points.back(), (TPoint{299, 100}));
    f.clickCanvas({299, 299});
    QTest::mouseMove(&f.canvas(), {120, 290});  // the live path follows; nothing is stored
    EXPECT_EQ(f.ws().polygone.points.back(), (TPoint{299, 299}));

    f.script.answerClass("box");
    f.key(Qt::Key_Return);
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    ASSERT_EQ(f.polygons().size(), 1u);
    EXPECT_EQ(f.polygons()[0].classe, "box");
    bool fourthCorner = false;
    for (const TPoint& p : f.polygons()[0].points) {
        EXPECT_LE(offTheSquare(p), 2.0) << p.X << "," << p.Y;
        fourthCorner = fourthCorner || (std::abs(p.X - 100) <= 2 && std::abs(p.Y - 299) <= 2);
    }
    EXPECT_TRUE(fourthCorner);
    EXPECT_TRUE(f.ws().polygone.points.empty());

    f.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.polygons().empty());
}

// Two anchors joined there and back along one edge enclose nothing: Enter refuses them as it
// refuses two clicked vertices, and both anchors stay for a third.
TEST(OutlineTools, EnterRefusesAMagneticPolygonOfTwoAnchors)
{
    OutlineFixture f;
    f.key(Qt::Key_8);
    f.clickCanvas({100, 100});
    f.clickCanvas({299, 100});
    const std::vector<TPoint> twoAnchors = f.ws().polygone.points;
    ASSERT_GE(twoAnchors.size(), 2u);
    f.script.acceptMessage();
    f.key(Qt::Key_Return);
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_EQ(f.script.messages, QStringList{"Erreur ! un polygone doit avoir 3 points minimum !"});
    EXPECT_TRUE(f.polygons().empty());
    EXPECT_EQ(f.ws().polygone.points, twoAnchors);

    f.clickCanvas({299, 299});
    f.script.answerClass("box");
    f.key(Qt::Key_Return);
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_EQ(f.polygons().size(), 1u);
}

TEST(OutlineTools, AFreehandTraceBecomesOneSimplifiedPolygon)
{
    OutlineFixture f;
    f.key(Qt::Key_9);
    ASSERT_EQ(f.modes()->itemIndex(), 8);
    QTest::mousePress(&f.canvas(), Qt::LeftButton, {}, {300, 200});
    for (int step = 1; step < 360; ++step)
        QTest::mouseMove(&f.canvas(), {static_cast<int>(std::lround(200 + 100 * std::cos(step * M_PI / 180))),
                                       static_cast<int>(std::lround(200 + 100 * std::sin(step * M_PI / 180)))});
    f.script.answerClass("round");
    QTest::mouseRelease(&f.canvas(), Qt::LeftButton, {}, {300, 199});
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    ASSERT_EQ(f.polygons().size(), 1u);
    EXPECT_EQ(f.polygons()[0].classe, "round");
    EXPECT_GT(f.polygons()[0].points.size(), 15u);
    EXPECT_LT(f.polygons()[0].points.size(), 100u);
    f.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.polygons().empty());
}

TEST(OutlineTools, TheSnapKeyMovesTheSelectedPolygonOntoTheEdgesAndUndoTakesItBack)
{
    OutlineFixture f;
    // A quick polygon that cuts the square's corners: snapped, its short edges go round them.
    const std::vector<TPoint> coarse{{112, 100}, {287, 100}, {299, 112}, {299, 287},
                                     {287, 299}, {112, 299}, {100, 287}, {100, 112}};
    f.polygons().push_back({coarse, "box"});
    f.ws().langue = 1;
    f.script.acceptMessage();
    f.key(Qt::Key_E);  // no polygon selected
    ASSERT_TRUE(f.script.finished()) << f.script.unexpected.join("\n").toStdString();
    EXPECT_EQ(f.script.messages, QStringList{"Error! No polygon selected !"});
    f.key(Qt::Key_3);
    f.clickCanvas({210, 190});  // off the vertical through a vertex, which counts it twice
    ASSERT_EQ(f.ws().polygoneSelected, 0);
    f.key(Qt::Key_E);
    EXPECT_GT(f.polygons()[0].points.size(), coarse.size());
    bool corner = false;
    for (const TPoint& p : f.polygons()[0].points) {
        EXPECT_LE(offTheSquare(p), 2.0) << p.X << "," << p.Y;
        corner = corner || (std::abs(p.X - 299) <= 2 && std::abs(p.Y - 100) <= 2);
    }
    EXPECT_TRUE(corner);
    f.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.polygons()[0].points, coarse);
}
