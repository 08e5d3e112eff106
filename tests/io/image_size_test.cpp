#include "io/image_size.hpp"

#include "io/file_io.hpp"
#include "io/image_size_memo.hpp"
#include "support/image_fixtures.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <chrono>
#include <memory>

using namespace tracewell;

namespace fs = std::filesystem;

TEST(ImageSize, EveryKindAndFormFromItsHeader)
{
    TempDir tmp;
    for (const MixedImage& image : writeMixedImageFolder(tmp.path()))
        EXPECT_EQ(imageSize(tmp / image.name), (ImageSize{image.width, image.height})) << image.name;
}

TEST(ImageSize, LossyWebPBigEndianTiffAndTopDownBmp)
{
    TempDir tmp;
    std::vector<uint8_t> lossy;
    ASSERT_TRUE(cv::imencode(".webp", rampPicture(33, 7, 8, 3), lossy, {cv::IMWRITE_WEBP_QUALITY, 60}));
    writeBytes(tmp / "lossy.webp", lossy);
    EXPECT_EQ(imageSize(tmp / "lossy.webp"), (ImageSize{33, 7}));

    // A big-endian TIFF: "MM", then every field high byte first. 3 x 2 grey, one strip.
    const std::vector<uint8_t> tiff = {
        'M', 'M', 0, 42, 0, 0, 0, 8,  // header, first directory at 8
        0, 5,                         // five entries
        1, 0, 0, 3, 0, 0, 0, 1, 0, 3, 0, 0,   // ImageWidth SHORT 3
        1, 1, 0, 3, 0, 0, 0, 1, 0, 2, 0, 0,   // ImageLength SHORT 2
        1, 6, 0, 3, 0, 0, 0, 1, 0, 1, 0, 0,   // Photometric: black is zero
        1, 17, 0, 4, 0, 0, 0, 1, 0, 0, 0, 74, // StripOffsets LONG 74
        1, 23, 0, 4, 0, 0, 0, 1, 0, 0, 0, 6,  // StripByteCounts LONG 6
        0, 0, 0, 0,                   // no next directory
        1, 2, 3, 4, 5, 6,             // the pixels
    };
    writeBytes(tmp / "be.tif", tiff);
    EXPECT_EQ(imageSize(tmp / "be.tif"), (ImageSize{3, 2}));

    // A BMP stored top row first states a negative height.
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(cv::imencode(".bmp", rampPicture(5, 4, 8, 3), bmp));
    const int32_t topDown = -4;
    std::memcpy(bmp.data() + 22, &topDown, 4);
    writeBytes(tmp / "down.bmp", bmp);
    EXPECT_EQ(imageSize(tmp / "down.bmp"), (ImageSize{5, 4}));
}

TEST(ImageSize, TheContentDecidesNotTheName)
{
    TempDir tmp;
    writePicture(tmp / "real.png", rampPicture(9, 8, 8, 3));
    fs::rename(tmp / "real.png", tmp / "named.jpg");
    EXPECT_EQ(imageSize(tmp / "named.jpg"), (ImageSize{9, 8}));
}

TEST(ImageSize, UnreadableHeadersThrow)
{
    TempDir tmp;
    std::vector<uint8_t> png;
    ASSERT_TRUE(cv::imencode(".png", rampPicture(9, 8, 8, 3), png));
    std::vector<uint8_t> zeroWide = png;
    std::fill(zeroWide.begin() + 16, zeroWide.begin() + 20, 0);
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(cv::imencode(".bmp", rampPicture(5, 4, 8, 3), bmp));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
        {"cut.png", std::vector<uint8_t>(png.begin(), png.begin() + 20)},
        {"zero.png", zeroWide},
        {"cut.bmp", std::vector<uint8_t>(bmp.begin(), bmp.begin() + 20)},
        {"riff.webp", {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' ', 0, 0}},
        {"head.tif", {'I', 'I', 42, 0, 200, 0, 0, 0}},  // its directory lies past the end
    };
    for (const auto& c : cases) {
        writeBytes(tmp / c.name, c.bytes);
        EXPECT_THROW(imageSize(tmp / c.name), std::runtime_error) << c.name;
    }
    EXPECT_THROW(imageSize(tmp / "missing.png"), std::runtime_error);
}

// Sizes are kept for files that have not changed for a few seconds: these are made, left to
// settle, read once, then changed in each way a picture changes under a running program.
TEST(ImageSize, ASizeIsReadAgainOnceItsFileChanged)
{
    TempDir tmp;
    std::vector<uint8_t> wide, tall;
    ASSERT_TRUE(cv::imencode(".bmp", rampPicture(8, 4, 8, 3), wide));
    ASSERT_TRUE(cv::imencode(".bmp", rampPicture(4, 8, 8, 3), tall));
    ASSERT_EQ(wide.size(), tall.size());
    writeBytes(tmp / "rewritten.bmp", wide);
    writeBytes(tmp / "replaced.jpg", jpegBytes(markedPicture(10, 8, 1, 1, 2)));
    writeBytes(tmp / "grown.jpg", jpegBytes(markedPicture(10, 8, 1, 1, 2)));
    writePicture(tmp / "real.png", rampPicture(9, 8, 8, 3));
    fs::rename(tmp / "real.png", tmp / "png.jpg");
    setSizeMemoClockAhead(std::chrono::seconds(10));  // settled, without waiting for it
    const std::shared_ptr<void> realClockAfter(nullptr, [](void*) { setSizeMemoClockAhead({}); });
    for (const char* name : {"rewritten.bmp", "replaced.jpg", "grown.jpg", "png.jpg"})
        imageSize(tmp / name);
    EXPECT_EQ(jpegImageSize(tmp / "grown.jpg"), (ImageSize{10, 8}));

    writeBytes(tmp / "rewritten.bmp", tall);  // in place, at the same length
    writeBytes(tmp / "new.jpg", jpegBytes(markedPicture(20, 5, 1, 1, 2)));
    fs::rename(tmp / "new.jpg", tmp / "replaced.jpg");
    writeBytes(tmp / "grown.jpg", jpegBytes(markedPicture(30, 6, 1, 1, 2)));
    EXPECT_EQ(imageSize(tmp / "rewritten.bmp"), (ImageSize{4, 8}));
    EXPECT_EQ(imageSize(tmp / "replaced.jpg"), (ImageSize{20, 5}));
    EXPECT_EQ(jpegImageSize(tmp / "grown.jpg"), (ImageSize{30, 6}));
    // A PNG named .jpg: its size stands for imageSize, which reads any kind, not for a JPEG's reading.
    EXPECT_EQ(imageSize(tmp / "png.jpg"), (ImageSize{9, 8}));
    EXPECT_THROW(jpegImageSize(tmp / "png.jpg"), std::runtime_error);
}
