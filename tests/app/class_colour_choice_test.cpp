/*
 * Tests the colour choice for annotation classes. It checks the deltaE2000 colour difference and
 * labOf, then giveColours on synthetic class sets whose sharing pairs come from sliding windows,
 * then the keeping of colours already given, and finally how classesSharingAnImage collects pairs
 * from a Workspace. The difference checks use thresholds on deltaE2000 rather than exact colours,
 * so any choice that meets them passes.
 */
#include "app/class_colour_choice.hpp"

#include "model/workspace.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace tracewell;

namespace {

// Pairs of the published CIEDE2000 test data, with their differences.
TEST(ColourDifference, MatchesThePublishedPairs)
{
    struct Case {
        Lab one, other;
        double expected;
    };
    // Each row gives two Lab colours and their expected difference, which is checked to 1e-4.
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(deltaE2000(c.one, c.other), c.expected, 1e-4);
        // Swapping the arguments must give the same value, so the difference is tested as
        // symmetric.
        EXPECT_NEAR(deltaE2000(c.other, c.one), c.expected, 1e-4);
    }
    // labOf of pure white should land on L 100 with zero a and b.
    const Lab white = labOf(0xffffff);
    EXPECT_NEAR(white.L, 100, 1e-3);
    EXPECT_NEAR(white.a, 0, 1e-3);
    EXPECT_NEAR(white.b, 0, 1e-3);
}

// The names "c0", "c1", ... of `count` classes.
std::vector<std::string> classNames(std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t k = 0; k < count; ++k)
        names.push_back("c" + std::to_string(k));
    return names;
}

// Every pair of the classes [first, last) of `names`.
void shareOneImage(const std::vector<std::string>& names, std::size_t first, std::size_t last,
                   std::set<ClassPair>& pairs)
{
    // Each pair is stored with the smaller name first, so the set holds it once whatever order the
    // loop meets it in.
    for (std::size_t a = first; a < last; ++a)
        for (std::size_t b = a + 1; b < last; ++b)
            pairs.insert(names[a] < names[b] ? ClassPair{names[a], names[b]} : ClassPair{names[b], names[a]});
}

}  // namespace

TEST(ClassColourChoice, ClassesMeetingOnAnImageAreToldApart)
{
    struct Case {
        const char* folder;
        std::size_t classes;
        std::size_t perImage;  // each image holds this many neighbouring classes, a window sliding by one
        double least;          // the least difference between two classes of one image
    };
    const Case cases[] = {
        {"two classes", 2, 2, 20},
        {"twenty classes on one image", 20, 20, 20},
        {"twenty classes, eight an image", 20, 8, 20},
        {"thirty-two teeth, twelve an image", 32, 12, 12},
        {"thirty-two classes on one image", 32, 32, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::vector<std::string> names = classNames(c.classes);
        std::set<ClassPair> sharing;
        // Windows of perImage classes slide by one: 20 classes with 8 an image give windows
        // starting at 0 through 12, which makes 13 images.
        for (std::size_t first = 0; first + c.perImage <= c.classes; ++first)
            shareOneImage(names, first, first + c.perImage, sharing);
        std::unordered_map<std::string, Rgb> colours;
        giveColours(names, colours, sharing);
        ASSERT_EQ(colours.size(), c.classes);
        double least = std::numeric_limits<double>::infinity();
        // Only pairs that share an image are measured, so classes that never meet on one image may
        // have close colours.
        for (const auto& [one, other] : sharing)
            least = std::min(least, deltaE2000(labOf(colours[one]), labOf(colours[other])));
        EXPECT_GE(least, c.least);
        for (const auto& [classe, colour] : colours) {
            // Every colour must also stay at least the threshold away from the selection blue and
            // the highlight yellow.
            EXPECT_GE(deltaE2000(labOf(colour), labOf(selectionBlue)), c.least) << classe;
            EXPECT_GE(deltaE2000(labOf(colour), labOf(highlightYellow)), c.least) << classe;
        }
    }
}

TEST(ClassColourChoice, AClassKeepsItsColourAndANewOneAvoidsItsNeighbours)
{
    std::unordered_map<std::string, Rgb> colours{{"11", 0x00cccc}, {"12", 0x00bbbb}};  // given in another run
    // Only 12 and 13 share an image, so the new colour for 13 is judged against 12 alone.
    giveColours({"11", "12", "13"}, colours, {{"12", "13"}});
    EXPECT_EQ(colours["11"], 0x00ccccu);
    EXPECT_EQ(colours["12"], 0x00bbbbu);
    EXPECT_GE(deltaE2000(labOf(colours["13"]), labOf(colours["12"])), 30);
}

TEST(ClassColourChoice, ClassesShareAnImageWhateverTheirShapes)
{
    Workspace ws;
    ws.images = {"a.jpg", "b.jpg"};
    ws.imagesContent.resize(2);
    ws.pointsImages.resize(2);
    ws.rectangles.resize(2);
    ws.imagesContent[0].polygones.push_back({{{0, 0}, {4, 0}, {4, 4}}, "tooth"});
    ws.pointsImages[0].points.push_back({{1, 1}, "apex", 0});
    ws.rectangles[1].rectangles.push_back({{0, 0}, {3, 3}, "tooth"});
    ws.rectangles[1].rectangles.push_back({{5, 5}, {8, 8}, "crown"});
    // Image a pairs the polygon class with the point class, and image b pairs the two rectangle
    // classes, so apex and crown never meet.
    EXPECT_EQ(classesSharingAnImage(ws), (std::set<ClassPair>{{"apex", "tooth"}, {"crown", "tooth"}}));
}
