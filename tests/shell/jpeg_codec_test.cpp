/*
 * Tests the JPEG helpers. jpegSize reads a picture's dimensions from its frame header without
 * decoding. An encode and decode round trip keeps the size and the position of a marked spot.
 * rotateFlip moves each pixel to where rotateFlipPosition says, for all eight transform types.
 */
#include "shell/jpeg_codec.hpp"

#include "shell/file_io.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(JpegSize, ReadsTheHeaderOnly)
{
    TempDir tmp;
    const auto bytes = jpegBytes(markedPicture(640, 480, 0, 0));
    // Cut the file right after its header: a decode would fail, the size still reads.
    std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 700);
    // The 700-byte head is written to disk for jpegSize, and the same bytes in memory go to
    // decodeJpeg.
    writeBytes(tmp / "cut.jpg", head);
    EXPECT_EQ(jpegSize(tmp / "cut.jpg"), (ImageSize{640, 480}));
    // The file is too short to decode, so decodeJpeg must throw even though jpegSize succeeded on
    // it.
    EXPECT_THROW(decodeJpeg(head), std::runtime_error);
}

TEST(JpegSize, FindsAFrameHeaderBehindLargeSegments)
{
    TempDir tmp;
    const auto bytes = jpegBytes(markedPicture(33, 17, 0, 0));
    // Three 60 KB comment segments push the frame header past the first read.
    std::vector<uint8_t> padded(bytes.begin(), bytes.begin() + 2);
    // Each pass adds one comment segment of 60002 bytes, marker included, so the frame header
    // moves back by 180006 bytes in all.
    for (int i = 0; i < 3; ++i) {
        const std::size_t length = 60000;
        // The segment is 0xFF 0xFE followed by a big-endian length. For 60000 that gives a high
        // byte of 234 and a low byte of 96.
        const uint8_t marker[] = {0xFF, 0xFE, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
        padded.insert(padded.end(), std::begin(marker), std::end(marker));
        // A JPEG segment length counts its own two bytes, so 59998 filler bytes follow.
        padded.insert(padded.end(), length - 2, 'c');
    }
    // The original bytes resume after its two-byte start-of-image marker, so the padding sits
    // between that marker and the first original segment.
    padded.insert(padded.end(), bytes.begin() + 2, bytes.end());
    writeBytes(tmp / "padded.jpg", padded);
    EXPECT_EQ(jpegSize(tmp / "padded.jpg"), (ImageSize{33, 17}));
}

TEST(JpegSize, NotAJpeg)
{
    TempDir tmp;
    writeTextFile(tmp / "text.jpg", "hello");
    EXPECT_THROW(jpegSize(tmp / "text.jpg"), std::runtime_error);
    // A missing file throws the same exception type as a file with bad content.
    EXPECT_THROW(jpegSize(tmp / "missing.jpg"), std::runtime_error);
}

TEST(JpegCodec, EncodeDecodeKeepsSizeAndColour)
{
    const Picture source = markedPicture(64, 48, 16, 8, 16);
    const Picture back = decodeJpeg(encodeJpeg(source, 90));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 48);
    // The round trip is lossy, so only the dimensions and the located red centre are compared, not
    // exact pixels.
    EXPECT_EQ(redCentre(back), (PixelPosition{23, 15}));
}

TEST(RotateFlip, PositionsAndPixelsAgreeForAllEight)
{
    // A 5x3 picture in which every byte starts at zero.
    Picture p{5, 3, std::vector<uint8_t>(5 * 3 * 3)};
    for (int i = 0; i < 15; ++i)
        p.rgb[static_cast<std::size_t>(i) * 3] = static_cast<uint8_t>(i);
    for (int t = 0; t < 8; ++t) {
        const auto type = static_cast<RotateFlipType>(t);
        const Picture r = rotateFlip(p, type);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const PixelPosition d = rotateFlipPosition({x, y}, 5, 3, type);
                // The output row stride uses r.width because the 90 and 270 degree types turn the
                // 5x3 picture into a 3x5 one.
                ASSERT_EQ(r.rgb[(static_cast<std::size_t>(d.y) * r.width + d.x) * 3], y * 5 + x) << "type " << t;
            }
    }
    // Rotate 90 clockwise: the top-left pixel goes to the top-right corner.
    EXPECT_EQ(rotateFlipPosition({0, 0}, 5, 3, RotateFlipType::Rotate90FlipNone), (PixelPosition{2, 0}));
    // Mirror left-right after 180: a top-bottom mirror.
    EXPECT_EQ(rotateFlipPosition({1, 0}, 5, 3, RotateFlipType::Rotate180FlipX), (PixelPosition{1, 2}));
}
