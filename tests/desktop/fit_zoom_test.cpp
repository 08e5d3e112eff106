/*
 * Checks zoom-to-fit on a 1200x800 window. FitFixture opens a folder of three flat-grey JPEGs: a
 * wide one, a tall one and a small one. expectFitted accepts a canvas that lies within the scroll
 * area's largest viewport and reaches at least 98 % of its width or height. The tests cover three
 * things: fit holds across image changes until a preset or typed zoom replaces it; Ctrl+0 and
 * Ctrl+1 set fit and 100 %, and fit is stored in the settings file for the next start; and zooms
 * above 100 % draw each source pixel as a uniform square.
 */
#include "window_fixture.hpp"

#include "desktop/canvas_widget.hpp"
#include "desktop/image_list.hpp"
#include "desktop/view_options.hpp"
#include "io/picture.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QScrollArea>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// A folder of a wide picture, a tall one and a small one, in that order.
struct FitFixture : WindowFixture {
    explicit FitFixture(MainWindowOptions options = {}) : WindowFixture(std::move(options))
    {
        std::filesystem::create_directories(work / "photos");
        const std::pair<const char*, QSize> pictures[] = {
            {"a_wide.jpg", {1600, 400}}, {"b_tall.jpg", {300, 1200}}, {"c_small.jpg", {120, 90}}};
        for (const auto& [name, size] : pictures) {
            // Three bytes per pixel, all set to 90, so the pictures differ only in size.
            const auto bytes = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * 3;
            writeBytes(work / "photos" / name, jpegBytes(Picture{size.width(), size.height(), std::vector<uint8_t>(bytes, 90)}));
        }
        window().resize(1200, 800);
        show();
        openFolder(work / "photos");
    }
    int zoom() { return window().findChild<QSpinBox*>("SpinEdit1")->value(); }
    // The viewport size with no scroll bars, the area a fitted canvas must fit in.
    QSize visible() { return window().findChild<QScrollArea*>("ScrollBox2")->maximumViewportSize(); }
    // The canvas lies inside the visible area and touches it on one side, within a percent.
    void expectFitted()
    {
        settle();
        const QSize canvas = window().canvas().size();
        const QSize area = visible();
        EXPECT_LE(canvas.width(), area.width());
        EXPECT_LE(canvas.height(), area.height());
        // The 2 % margin allows for rounding of the zoom percentage.
        EXPECT_TRUE(canvas.width() >= area.width() * 0.98 || canvas.height() >= area.height() * 0.98)
            << canvas.width() << "x" << canvas.height() << " in " << area.width() << "x" << area.height();
    }
};

}  // namespace

TEST(FitZoom, FitsEachPictureAndHoldsUntilAnotherZoomIsChosen)
{
    FitFixture f;
    f.window().zoomToFit();
    f.expectFitted();
    EXPECT_TRUE(f.window().viewOptions().fit());
    for (int image : {1, 2}) {
        // The signal is emitted directly, as the list does when an image name is clicked.
        emit f.window().imageList().imageClicked(image);
        f.expectFitted();
    }
    // A 120x90 picture in an area near 1200x800 needs well over 100 % to fill it.
    EXPECT_GT(f.zoom(), 100);  // the small picture is enlarged to fill the view

    f.window().findChild<QAbstractButton*>("Button15")->click();  // the 100 % preset
    EXPECT_FALSE(f.window().viewOptions().fit());
    EXPECT_EQ(f.zoom(), 100);
    emit f.window().imageList().imageClicked(0);
    // With fit off, changing the image keeps the zoom that was chosen.
    EXPECT_EQ(f.zoom(), 100);

    f.window().findChild<QAbstractButton*>("Button33")->click();  // Fit
    f.expectFitted();
    // A value typed in the zoom box also turns fit off.
    f.window().findChild<QSpinBox*>("SpinEdit1")->setValue(80);  // typed
    EXPECT_FALSE(f.window().viewOptions().fit());
}

TEST(FitZoom, CtrlZeroFitsCtrlOneIsActualSizeAndTheFitIsRememberedAtTheNextStart)
{
    TempDir settings;
    // Both windows use this file, so the second window reads what the first one stored.
    const std::filesystem::path file = settings.path() / "view.conf";
    {
        FitFixture f(MainWindowOptions{{}, {}, {}, file});
        QAction* fit = f.window().findChild<QAction*>("Ajuster1");
        QAction* actual = f.window().findChild<QAction*>("Taillereelle1");
        EXPECT_EQ(fit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
        EXPECT_EQ(actual->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
        actual->trigger();
        EXPECT_EQ(f.zoom(), 100);
        fit->trigger();
        EXPECT_TRUE(fit->isChecked());
        f.expectFitted();
    }
    FitFixture again(MainWindowOptions{{}, {}, {}, file});
    EXPECT_TRUE(again.window().viewOptions().fit());
    again.expectFitted();
}

TEST(FitZoom, AboveOneHundredPercentThePixelsAreSharpSquares)
{
    WindowFixture f;
    // A 4x4 RGB checkerboard: pixels where x + y is even are white, the others black.
    Picture checker{4, 4, std::vector<uint8_t>(4 * 4 * 3, 0)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if ((x + y) % 2 == 0)
                for (int c = 0; c < 3; ++c)
                    checker.rgb[static_cast<std::size_t>((y * 4 + x) * 3 + c)] = 255;
    std::filesystem::create_directories(f.work / "photos");
    writeBytes(f.work / "photos" / "checker.jpg", jpegBytes(checker, 100));
    f.show();
    // The zoom is set before the folder opens, so the picture is first drawn at 32x: 4 * 32 = 128
    // pixels.
    f.window().findChild<QSpinBox*>("SpinEdit1")->setValue(3200);
    f.openFolder(f.work / "photos");
    const QImage canvas = f.grabCanvas();
    ASSERT_EQ(canvas.size(), QSize(128, 128));
    // Inside one source pixel's square every screen pixel is the same.
    for (int y = 2; y < 30; y += 3)
        for (int x = 2; x < 30; x += 3)
            EXPECT_EQ(canvas.pixel(x, y), canvas.pixel(16, 16)) << x << "," << y;
    // (48, 16) lies in source pixel (1, 0), which is black, so it must differ from the white (0,
    // 0).
    EXPECT_NE(canvas.pixel(16, 16), canvas.pixel(48, 16));
}
