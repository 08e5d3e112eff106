#include "window_fixture.hpp"

#include "desktop/class_colours.hpp"
#include "desktop/view_options.hpp"

#include <QSettings>

#include <gtest/gtest.h>

#include <set>

using namespace tracewell;

namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

QString settingsPath(const std::filesystem::path& folder)
{
    return QString::fromStdString((folder / "view.conf").string());
}

// A window on one grey picture at 100 %, with its settings in its own file.
struct ColourFixture : WindowFixture {
    ColourFixture() { showGreyPicture(200, 100, 100); }

    // Adds a polygon of `classe` as a finished polygon does: with its class registered.
    void addPolygon(std::vector<TPoint> vertices, const std::string& classe)
    {
        window().runCommand(ChangeScope::CurrentImage, [&] {
            ws().imagesContent[0].polygones.push_back({std::move(vertices), classe});
            registerClass(ws().classesPolygones, classe);
            return Outcome::Done;
        });
    }
    QColor at(int x, int y) { return canvasPixel(x, y); }
    // How many pixels of `colour` the column x holds from y 0 to 20: the stroke's width across a top edge.
    int strokeAcross(int x, const QColor& colour)
    {
        const QImage canvas = grabCanvas();
        int count = 0;
        for (int y = 0; y <= 20; ++y)
            count += canvas.pixelColor(x, y) == colour ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST(ClassColours, TheFirstClassesOfAFolderAreToldApartAndKeepTheirColourInTheNextRun)
{
    TempDir dir;
    std::vector<std::string> first{"tooth", "lip", "gum", "tongue", "crown"};
    std::set<QRgb> seen;
    {
        QSettings memory(settingsPath(dir.path()), QSettings::IniFormat);
        ClassColours colours(&memory);
        EXPECT_TRUE(colours.assign(first));
        EXPECT_FALSE(colours.assign(first));  // nothing new
        for (const std::string& classe : first)
            seen.insert(colours.colour(classe).rgb());
        EXPECT_EQ(seen.size(), first.size());
        EXPECT_FALSE(seen.count(blue.rgb()));  // the selection keeps its own colour
    }
    QSettings memory(settingsPath(dir.path()), QSettings::IniFormat);
    ClassColours nextRun(&memory);
    // Another folder: "lip" keeps its colour; the new classes take slots no class of this folder holds.
    const QColor lip = ClassColours(&memory).colour("lip");
    nextRun.assign({"cat", "lip", "dog"});
    EXPECT_EQ(nextRun.colour("lip"), lip);
    EXPECT_NE(nextRun.colour("cat"), lip);
    EXPECT_NE(nextRun.colour("dog"), lip);
    EXPECT_NE(nextRun.colour("cat"), nextRun.colour("dog"));
    EXPECT_EQ(ClassColours().colour("never seen"), ClassColours().colour("never seen"));
}

TEST(ClassColours, PaletteSlotsBeyondTheDistinctColoursStayApart)
{
    std::set<QRgb> colours;
    for (int slot = 0; slot < 40; ++slot)
        colours.insert(paletteColour(slot).rgb());
    EXPECT_EQ(colours.size(), 40u);
}

TEST(ClassColours, TwoClassesAreDrawnInTheirColoursAndTheClassicLookIsRed)
{
    ColourFixture f;
    f.addPolygon({{10, 10}, {60, 10}, {60, 60}, {10, 60}}, "tooth");
    f.addPolygon({{110, 10}, {160, 10}, {160, 60}, {110, 60}}, "lip");
    ViewOptions& options = f.window().viewOptions();
    const QColor tooth = options.colour("tooth");
    const QColor lip = options.colour("lip");
    ASSERT_NE(tooth, lip);
    EXPECT_EQ(f.at(35, 10), tooth);  // on the top edge
    EXPECT_EQ(f.at(135, 10), lip);

    // The fill tints the inside; without it the photo's grey shows.
    const QColor filled = f.at(20, 25);
    EXPECT_NE(filled, QColor(128, 128, 128));
    options.setFillPolygons(false);
    EXPECT_LE(std::abs(f.at(20, 25).red() - 128), 3);

    options.setClassColours(false);
    EXPECT_EQ(f.at(35, 10), red);
    EXPECT_EQ(f.at(135, 10), red);
}

TEST(ClassColours, AHiddenClassIsNotDrawnAndTheSelectionStaysBlue)
{
    ColourFixture f;
    f.addPolygon({{10, 10}, {60, 10}, {60, 60}, {10, 60}}, "tooth");
    f.addPolygon({{110, 10}, {160, 10}, {160, 60}, {110, 60}}, "lip");
    f.window().viewOptions().setHidden("lip", true);
    EXPECT_LE(std::abs(f.at(135, 10).red() - 128), 3);
    EXPECT_EQ(f.at(35, 10), f.window().viewOptions().colour("tooth"));
    f.window().viewOptions().setHidden("lip", false);

    f.chooseMode(2);
    f.ws().polygoneSelected = 1;
    EXPECT_EQ(f.at(135, 10), blue);
    // Thicker than the stroke of the other shapes.
    EXPECT_GT(f.strokeAcross(135, blue), f.strokeAcross(35, f.window().viewOptions().colour("tooth")));
}

TEST(ClassColours, TheViewChoicesAreRememberedInTheSettingsFile)
{
    TempDir dir;
    const std::filesystem::path file = dir.path() / "view.conf";
    {
        WindowFixture f(MainWindowOptions{{}, {}, {}, file});
        EXPECT_TRUE(f.window().viewOptions().classColours());
        f.window().viewOptions().setClassColours(false);
        f.window().viewOptions().setClassNames(false);
    }
    WindowFixture again(MainWindowOptions{{}, {}, {}, file});
    EXPECT_FALSE(again.window().viewOptions().classColours());
    EXPECT_FALSE(again.window().viewOptions().classNames());
    EXPECT_TRUE(again.window().viewOptions().fillPolygons());
}
