/*
 * Tests `AreaShrink`, which shrinks a source picture to a smaller size one rectangle of output at
 * a time. Each output rectangle is written into a caller's buffer with a given row stride.
 * `shrinkPicture`, which makes the whole picture at once, is the reference. Rendering the output
 * as pieces in any order must give the same pixels, and a rectangle reaching past the output is
 * clipped. A source of another size, or a target larger than the source, throws
 * `std::invalid_argument`.
 */
#include "io/area_shrink.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Every pixel different from its neighbours in each channel, so a tap taken from the wrong place shows.
ScreenPicture patterned(int width, int height)
{
    // The size is computed in `std::size_t`, so that width times height cannot overflow `int`.
    ScreenPicture p{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    // Pixels are stored row-major, and each channel mixes x and y, so neighbouring pixels differ.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                0xFF000000u | static_cast<uint32_t>((x * 37 + y * 11) % 256) << 16 |
                static_cast<uint32_t>((x * 5 + y * 53) % 256) << 8 | static_cast<uint32_t>((x * y + 7 * x) % 256);
    return p;
}

}  // namespace

// A source size, an output size, and the size of the pieces the output is rendered in.
struct PartCase {
    std::string name;
    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
    int pieceWidth;
    int pieceHeight;
};

class AreaShrinkParts : public testing::TestWithParam<PartCase> {};

// Made piece by piece, in any order, the result has exactly the pixels of the whole made at once.
TEST_P(AreaShrinkParts, PiecesGiveTheWhole)
{
    const PartCase& c = GetParam();
    const ScreenPicture source = patterned(c.sourceWidth, c.sourceHeight);
    const ScreenPicture whole = shrinkPicture(source, c.width, c.height);
    const AreaShrink shrink(c.sourceWidth, c.sourceHeight, c.width, c.height);
    // The buffer starts at zero, so any pixel that no piece writes shows up as a mismatch.
    std::vector<uint32_t> pieces(whole.pixels.size(), 0);
    // The first top is the last piece row: for height 126 and pieces of 16 it is 125 / 16 * 16 =
    // 112. The loop then steps up to 0, while columns go left to right, so rows come out of order.
    // Pieces along the right and bottom edges reach past the output and rely on clipping.
    for (int top = (c.height - 1) / c.pieceHeight * c.pieceHeight; top >= 0; top -= c.pieceHeight)
        for (int left = 0; left < c.width; left += c.pieceWidth)
            shrink.render(source, {left, top, left + c.pieceWidth, top + c.pieceHeight}, pieces.data(), c.width);
    EXPECT_EQ(pieces, whole.pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AreaShrinkParts,
                         testing::Values(PartCase{"a_level_to_a_zoom_step", 300, 200, 189, 126, 16, 16},
                                         PartCase{"odd_ratios_and_pieces", 97, 61, 60, 45, 7, 11},
                                         PartCase{"many_taps", 50, 50, 7, 7, 3, 2},
                                         PartCase{"one_pixel_less", 128, 300, 127, 299, 64, 37},
                                         PartCase{"same_size", 40, 30, 40, 30, 9, 9},
                                         PartCase{"single_rows_and_columns", 33, 21, 20, 13, 1, 1}),
                         CaseName());

TEST(AreaShrink, AnAreaOutsideIsClippedAndAnotherSourceRefused)
{
    const ScreenPicture source = patterned(20, 10);
    const ScreenPicture whole = shrinkPicture(source, 15, 8);
    const AreaShrink shrink(20, 10, 15, 8);
    std::vector<uint32_t> out(whole.pixels.size(), 0);
    // A rectangle overhanging all four sides is clipped to the whole 15x8 output.
    shrink.render(source, {-5, -5, 100, 100}, out.data(), 15);
    EXPECT_EQ(out, whole.pixels);
    std::vector<uint32_t> untouched(whole.pixels.size(), 0);
    // This rectangle starts at x = 15, the output width, so it covers no pixel and the buffer
    // stays zero.
    shrink.render(source, {15, 0, 30, 8}, untouched.data(), 15);
    EXPECT_EQ(untouched, std::vector<uint32_t>(whole.pixels.size(), 0));
    // The source given to `render` must have the size the `AreaShrink` was built for; 20x11 is not
    // 20x10.
    EXPECT_THROW(shrink.render(patterned(20, 11), {0, 0, 15, 8}, out.data(), 15), std::invalid_argument);
    // A target wider than the source (21 > 20) is refused.
    EXPECT_THROW(AreaShrink(20, 10, 21, 8), std::invalid_argument);
}
