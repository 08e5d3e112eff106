/*
 * Checks shrinkPicture, which reduces a picture of 0xAARRGGBB words to a smaller size by averaging
 * areas, through a table of cases and its refusal of bad sizes.
 */
#include "io/screen_picture.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tracewell;

namespace {

uint32_t grey(uint32_t level)
{
    // Opaque alpha, with the same value in red, green and blue.
    return 0xFF000000u | level << 16 | level << 8 | level;
}

}  // namespace

struct ShrinkCase {
    std::string name;
    ScreenPicture source;
    int width;
    int height;
    std::vector<uint32_t> expected;
};

class ShrinkPicture : public testing::TestWithParam<ShrinkCase> {};

// Each pixel is the average of the source area it covers, channel by channel.
TEST_P(ShrinkPicture, AveragesTheCoveredArea)
{
    const ShrinkCase& c = GetParam();
    const ScreenPicture result = shrinkPicture(c.source, c.width, c.height);
    EXPECT_EQ(result.width, c.width);
    EXPECT_EQ(result.height, c.height);
    EXPECT_EQ(result.pixels, c.expected);
}

// In halves_average_blocks the left 2 x 2 block averages (0+100+100+200)/4 = 100 and the right
// block (10+10+30+50)/4 = 25. In thirds each result spans 1.5 source pixels, so the first is (0 +
// 90/2)/1.5 = 30. In channels_apart, red 0xFF and 0 give 0x80, while blue 0xFE and 0 give 0x7F.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShrinkPicture,
    testing::Values(
        ShrinkCase{"same_size_copies", {2, 1, {grey(7), grey(200)}}, 2, 1, {grey(7), grey(200)}},
        ShrinkCase{"halves_average_blocks",
                   {4, 2, {grey(0), grey(100), grey(10), grey(10), grey(100), grey(200), grey(30), grey(50)}},
                   2,
                   1,
                   {grey(100), grey(25)}},
        // Three to two: the middle pixel is shared half and half.
        ShrinkCase{"thirds", {3, 1, {grey(0), grey(90), grey(180)}}, 2, 1, {grey(30), grey(150)}},
        ShrinkCase{"channels_apart", {2, 1, {0xFFFF0000u, 0xFF0000FEu}}, 1, 1, {0xFF80007Fu}},
        ShrinkCase{"to_one_pixel", {3, 3, std::vector<uint32_t>(9, 0xFF123456u)}, 1, 1, {0xFF123456u}}),
    CaseName());

TEST(ShrinkPicture, RefusesToGrowOrEmpty)
{
    const ScreenPicture source{2, 2, std::vector<uint32_t>(4, grey(1))};
    EXPECT_THROW(shrinkPicture(source, 3, 2), std::invalid_argument);
    EXPECT_THROW(shrinkPicture(source, 2, 0), std::invalid_argument);
}
