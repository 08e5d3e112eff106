/*
 * Checks the stored-picture codec on pictures built by rampPicture from a width, height, bit depth
 * and channel count. It covers lossless round trips for each kind and depth, and the refusal of
 * JPEG writes and of unreadable bytes. It also checks the eight turn-and-flip types against the
 * position rule, the conversion to 8-bit screen words, and the single error text for damaged
 * files.
 */
#include "io/stored_picture.hpp"

#include "support/image_fixtures.hpp"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

using namespace tracewell;

namespace {

bool samePixels(const cv::Mat& a, const cv::Mat& b)
{
    // A difference in type or size fails at once; otherwise the largest absolute pixel difference
    // must be zero.
    return a.type() == b.type() && a.size() == b.size() && cv::norm(a, b, cv::NORM_INF) == 0;
}

}  // namespace

// What the augmented export relies on: each kind gives back exactly the pixels it was given, in
// the same depth and channels.
TEST(StoredPicture, EveryKindEncodesLosslessly)
{
    const struct {
        ImageKind kind;
        int bits;
        int channels;
    } cases[] = {
        {ImageKind::Png, 8, 3},  {ImageKind::Png, 16, 1},  {ImageKind::Png, 8, 4},  {ImageKind::Png, 16, 3},
        {ImageKind::Tiff, 8, 1}, {ImageKind::Tiff, 16, 3}, {ImageKind::Tiff, 16, 1}, {ImageKind::Bmp, 8, 3},
        {ImageKind::WebP, 8, 3}, {ImageKind::WebP, 8, 4},
    };
    for (const auto& c : cases) {
        const cv::Mat picture = rampPicture(13, 7, c.bits, c.channels);
        const cv::Mat back = decodeStoredPicture(encodeStoredPicture(picture, c.kind));
        EXPECT_TRUE(samePixels(back, picture)) << static_cast<int>(c.kind) << " " << c.bits << " bits, "
                                               << c.channels << " channel(s)";
    }
    // JPEG is not among the kinds this codec will write, so encoding to it throws.
    EXPECT_THROW(encodeStoredPicture(rampPicture(4, 4, 8, 3), ImageKind::Jpeg), std::runtime_error);
    EXPECT_THROW(decodeStoredPicture({'n', 'o', 'p', 'e'}), std::runtime_error);
}

TEST(StoredPicture, TurnsMoveEveryPixelWhereThePositionRuleSays)
{
    const int width = 5, height = 3;
    // Five by three is not square, so a turn that swaps axes changes the column count, which the
    // check below catches. The 16-bit three-channel data is read as Vec3w.
    const cv::Mat source = rampPicture(width, height, 16, 3);
    for (int t = 0; t < 8; ++t) {
        const auto type = static_cast<RotateFlipType>(t);
        const cv::Mat turned = rotateFlip(source, type);
        // ASSERT stops the test here rather than reading pixels at positions the turned picture
        // may lack.
        ASSERT_EQ(turned.cols, swapsAxes(type) ? height : width) << t;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const PixelPosition to = rotateFlipPosition({x, y}, width, height, type);
                EXPECT_EQ(turned.at<cv::Vec3w>(to.y, to.x), source.at<cv::Vec3w>(y, x)) << t << " at " << x << "," << y;
            }
    }
}

TEST(StoredPicture, ScreenWordsAreEightBitColour)
{
    // Grey 16-bit: the high byte in each colour. Colour: OpenCV's blue-green-red turned to 0xffRRGGBB.
    cv::Mat grey(1, 2, CV_16UC1);
    grey.at<uint16_t>(0, 0) = 0x12ff;
    grey.at<uint16_t>(0, 1) = 0xfe01;
    const ScreenPicture g = decodeStoredForScreen(encodeStoredPicture(grey, ImageKind::Tiff));
    ASSERT_EQ(g.pixels.size(), 2u);
    EXPECT_EQ(g.pixels[0], 0xff121212u);
    EXPECT_EQ(g.pixels[1], 0xfffefefeu);

    cv::Mat colour(1, 1, CV_8UC4, cv::Scalar(10, 20, 30, 0));  // fully transparent: alpha is left out
    const ScreenPicture c = decodeStoredForScreen(encodeStoredPicture(colour, ImageKind::Png));
    ASSERT_EQ(c.width, 1);
    // Scalar(10, 20, 30) is blue 0x0a, green 0x14 and red 0x1e, so the word reads 0xff1e140a, with
    // the alpha of 0 replaced by 0xff.
    EXPECT_EQ(c.pixels[0], 0xff1e140au);
}

// A damaged picture of each kind gives our one clear reason, never OpenCV's text naming its source
// file and assertion.
TEST(StoredPicture, ADamagedPictureGivesOurReason)
{
    for (const ImageKind kind : {ImageKind::Png, ImageKind::Tiff, ImageKind::WebP, ImageKind::Bmp}) {
        const std::vector<uint8_t> whole = encodeStoredPicture(rampPicture(64, 48, 8, 3), kind);
        std::vector<uint8_t> scrambled = whole;
        // Every third byte from offset 40 onward is flipped with 0x5A, leaving the first 40 bytes
        // as written. The cut copy keeps only the first half of the file.
        for (std::size_t i = 40; i < scrambled.size(); i += 3)
            scrambled[i] ^= 0x5A;
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
        for (const std::vector<uint8_t>& bytes : {scrambled, cut}) {
            std::string reason;
            try {
                decodeStoredPicture(bytes);
            } catch (const std::runtime_error& e) {
                reason = e.what();
            }
            // A damaged file that still decodes leaves reason empty and passes. Any other
            // runtime_error text fails, and an exception of another type escapes the catch.
            EXPECT_TRUE(reason.empty() || reason == "not a picture OpenCV can decode") << reason;
        }
    }
}
