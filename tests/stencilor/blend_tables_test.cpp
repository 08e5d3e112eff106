/*
 * Checks blendChannel, and the tables built by makeBlendTables, against an independent formula.
 * The formula is layer*(1-t)+source*t with t = transparency/100, rounded half away from zero and
 * clamped to 0..255. The tables hold 256 entries per channel for the inside and for the outside of
 * the mask. applyBlend looks a pixel up in the inside tables where the mask is 255 and in the
 * outside tables elsewhere. sourceIgnored reports whether no table entry depends on the source
 * value.
 */
#include "stencilor/blend_tables.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tracewell;

namespace {

// The blend as the user's documentation states it, written out here independently.
int formula(int layer, int source, int transparency)
{
    // Transparency is not clamped here, so values below 0 or above 100 push v beyond the two
    // inputs.
    const double t = transparency / 100.0;
    const double v = layer * (1 - t) + source * t;
    const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);  // halves away from zero
    // The result is clamped only after rounding. For example, 382.5 rounds to 383 and is then
    // limited to 255.
    return r < 0 ? 0 : r > 255 ? 255 : static_cast<int>(r);
}

TEST(BlendChannel, HalvesGoAwayFromZero)
{
    EXPECT_EQ(blendChannel(255, 2, 50), 129);  // 128.5
    EXPECT_EQ(blendChannel(0, 1, 50), 1);      // 0.5
    EXPECT_EQ(blendChannel(0, 3, 50), 2);      // 1.5
    // 127.5 + 127 = 254.5, which rounds up to 255.
    EXPECT_EQ(blendChannel(255, 254, 50), 255);
}

TEST(BlendChannel, TransparencyZeroAndHundredAreExact)
{
    for (int v = 0; v < 256; ++v) {
        // At transparency 0 the source has no weight, so every source value gives the layer value.
        EXPECT_EQ(blendChannel(200, static_cast<uint8_t>(v), 0), 200);
        EXPECT_EQ(blendChannel(200, static_cast<uint8_t>(v), 100), v);
    }
}

// The transparency itself may leave 0..100; only the blended result is kept within 0..255.
TEST(BlendChannel, OutOfRangeTransparencyIsLimitedTo0To255)
{
    EXPECT_EQ(blendChannel(255, 0, -50), 255);  // 382.5
    EXPECT_EQ(blendChannel(0, 255, 150), 255);  // 382.5
    EXPECT_EQ(blendChannel(255, 0, 150), 0);    // -127.5
}

struct TablesCase {
    std::string name;
    MaskParams params;
};

class MakeBlendTables : public testing::TestWithParam<TablesCase> {};

TEST_P(MakeBlendTables, EveryEntryIsTheFormula)
{
    const MaskParams& p = GetParam().params;
    const BlendTables tables = makeBlendTables(p);
    // Index 0 is blue and index 2 is red, the same order as OpenCV's Vec3b pixels.
    const int mask[3] = {p.maskColour.b, p.maskColour.g, p.maskColour.r};
    const int background[3] = {p.backgroundColour.b, p.backgroundColour.g, p.backgroundColour.r};
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) {
            ASSERT_EQ(tables.inside[c][v], formula(mask[c], v, p.maskTransparency)) << "channel " << c << " value " << v;
            ASSERT_EQ(tables.outside[c][v], formula(background[c], v, p.backgroundTransparency))
                << "channel " << c << " value " << v;
        }
}

// The cases cover default zeros, both transparency ends, near-ends of 1 and 99, and transparencies
// of -40 and 170.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeBlendTables,
    testing::Values(TablesCase{"defaults all black", {}},
                    TablesCase{"red mask half, white background 30", {{0, 0, 255}, {255, 255, 255}, 50, 30}},
                    TablesCase{"distinct channels", {{10, 128, 250}, {3, 77, 199}, 33, 67}},
                    TablesCase{"exact ends", {{1, 2, 3}, {4, 5, 6}, 0, 100}},
                    TablesCase{"thirds", {{255, 0, 128}, {7, 250, 64}, 1, 99}},
                    TablesCase{"out of range", {{255, 0, 128}, {7, 250, 64}, -40, 170}}),
    CaseName());

TEST(ApplyBlend, InsidePixelsTakeTheMaskColourOthersTheBackground)
{
    MaskParams p;
    p.maskColour = {10, 20, 30};
    p.backgroundColour = {200, 210, 220};
    p.maskTransparency = 25;
    p.backgroundTransparency = 60;
    // A 3x4 image in which every pixel is different, so each one checks its own table lookup.
    cv::Mat image(3, 4, CV_8UC3);
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x)
            image.at<cv::Vec3b>(y, x) = {static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 100),
                                         static_cast<uint8_t>(x * 20 + y * 7)};
    const cv::Mat source = image.clone();
    cv::Mat mask = cv::Mat::zeros(3, 4, CV_8UC1);
    // Mask values are indexed (row, column), so this marks x=2, y=1 as inside.
    mask.at<uint8_t>(1, 2) = 255;
    mask.at<uint8_t>(0, 0) = 255;

    applyBlend(makeBlendTables(p), mask, image);

    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x) {
            // The expectation treats exactly 255 as inside; this mask holds only 0 and 255.
            const bool inside = mask.at<uint8_t>(y, x) == 255;
            const Bgr& colour = inside ? p.maskColour : p.backgroundColour;
            const int t = inside ? p.maskTransparency : p.backgroundTransparency;
            const cv::Vec3b s = source.at<cv::Vec3b>(y, x);
            const cv::Vec3b expected(static_cast<uint8_t>(formula(colour.b, s[0], t)),
                                     static_cast<uint8_t>(formula(colour.g, s[1], t)),
                                     static_cast<uint8_t>(formula(colour.r, s[2], t)));
            EXPECT_EQ(image.at<cv::Vec3b>(y, x), expected) << "pixel " << x << "," << y;
        }
}

}  // namespace

// The photo need not be decoded exactly when no table looks at the source value.
TEST(SourceIgnored, OnlyWhenBothSidesAreOpaque)
{
    // With both transparencies at 0, every entry equals the fixed colour whatever the source. Even
    // 1 on either side brings the source back in.
    const struct {
        int32_t mask, background;
        bool ignored;
    } cases[] = {{0, 0, true}, {0, 100, false}, {40, 0, false}, {1, 0, false}, {0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + " / " + std::to_string(c.background));
        // The mask colour is white and the background is {10, 20, 30}; only the two transparencies
        // vary between cases.
        EXPECT_EQ(sourceIgnored(makeBlendTables({{255, 255, 255}, {10, 20, 30}, c.mask, c.background})), c.ignored);
    }
}
