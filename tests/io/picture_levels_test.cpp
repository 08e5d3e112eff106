/*
 * Checks how a zoom picks one of four decode levels of a JPEG, and what size each level has.
 * levelSize divides the photo by 8, 4, 2 or 1 for levels 0 to 3, rounding up. drawnSizeAt gives
 * the size shown at a zoom percentage, and that size never exceeds the photo. levelFor picks the
 * smallest level that covers the drawn size. decodeLevel decodes the bytes at one level and must
 * match decodeJpegForScreen at the same size.
 */
#include "io/picture_levels.hpp"

#include "io/stored_picture.hpp"
#include "support/case_name.hpp"
#include "support/jpeg_fixtures.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

struct LevelCase {
    std::string name;
    int zoomPercent;
    bool scalable;
    int level;
};

class LevelOfAZoom : public testing::TestWithParam<LevelCase> {};

// Of a 6000 x 4000 photo: the smallest of 750 x 500, 1500 x 1000, 3000 x 2000 and the whole that covers the drawn size.
TEST_P(LevelOfAZoom, SmallestThatCovers)
{
    const LevelCase& c = GetParam();
    const ImageSize photo{6000, 4000};
    // At 12%, 6000 x 4000 is drawn at 720 x 480, which fits inside 750 x 500, so the level is 0.
    // At 13% it is 780 x 520, which is too wide, so the level is 1. With scalable false the whole
    // picture, level 3, is chosen whatever the zoom.
    EXPECT_EQ(levelFor(photo, drawnSizeAt(photo, c.zoomPercent), c.scalable), c.level);
}

INSTANTIATE_TEST_SUITE_P(Zooms, LevelOfAZoom,
                         testing::Values(LevelCase{"an_eighth_exactly", 12, true, 0},
                                         LevelCase{"just_over_an_eighth", 13, true, 1},
                                         LevelCase{"a_quarter", 25, true, 1},
                                         LevelCase{"between", 40, true, 2},
                                         LevelCase{"a_half", 50, true, 2},
                                         LevelCase{"over_a_half", 63, true, 3},
                                         LevelCase{"enlarged", 250, true, 3},
                                         LevelCase{"the_twenty_pixel_rule", 1, true, 0},
                                         LevelCase{"not_scalable", 12, false, 3}),
                         CaseName());

TEST(PictureLevels, SizesRoundUpAsTheCodecDoes)
{
    // 801 / 8 = 100.125 and 601 / 8 = 75.125 both round up, giving 101 x 76.
    EXPECT_EQ(levelSize({801, 601}, 0), (ImageSize{101, 76}));
    EXPECT_EQ(levelSize({801, 601}, 2), (ImageSize{401, 301}));
    EXPECT_EQ(levelSize({801, 601}, 3), (ImageSize{801, 601}));
    EXPECT_EQ(drawnSizeAt({801, 601}, 250), (ImageSize{801, 601}));
    // Here the halves 400.5 and 300.5 come out as 400 and 300, unlike levelSize at level 2, which
    // gives 401 x 301.
    EXPECT_EQ(drawnSizeAt({801, 601}, 50), (ImageSize{400, 300}));
}

// Each level is the codec's decode at its scale; another kind has only the whole.
TEST(PictureLevels, DecodedAtTheirSizes)
{
    const auto jpeg = jpegBytes(markedPicture(801, 601, 400, 296, 64));
    for (int level = 0; level < pictureLevels; ++level) {
        const ScreenPicture decoded = decodeLevel(jpeg, level);
        EXPECT_EQ((ImageSize{decoded.width, decoded.height}), levelSize({801, 601}, level)) << level;
        EXPECT_EQ(decoded.pixels, decodeJpegForScreen(jpeg, levelSize({801, 601}, level)).pixels) << level;
    }
    const auto png = encodeStoredPicture(cv::Mat(30, 40, CV_8UC3, cv::Scalar(10, 20, 30)), ImageKind::Png);
    EXPECT_EQ(decodeLevel(png, wholeLevel).width, 40);
    // For a PNG only the whole level decodes, and asking for a reduced level throws.
    EXPECT_THROW(decodeLevel(png, 2), std::invalid_argument);
}
