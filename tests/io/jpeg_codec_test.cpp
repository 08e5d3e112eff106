#include "io/jpeg_codec.hpp"

#include "io/file_io.hpp"
#include "support/case_name.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

TEST(JpegSize, ReadsTheHeaderOnly)
{
    TempDir tmp;
    const auto bytes = jpegBytes(markedPicture(640, 480, 0, 0));
    // Cut the file right after its header: a decode would fail, the size still reads.
    std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 700);
    writeBytes(tmp / "cut.jpg", head);
    EXPECT_EQ(jpegSize(tmp / "cut.jpg"), (ImageSize{640, 480}));
    EXPECT_THROW(decodeJpeg(head), std::runtime_error);
}

TEST(JpegSize, FindsAFrameHeaderBehindLargeSegments)
{
    TempDir tmp;
    const auto bytes = jpegBytes(markedPicture(33, 17, 0, 0));
    // Three 60 KB comment segments push the frame header past the first read.
    std::vector<uint8_t> padded(bytes.begin(), bytes.begin() + 2);
    for (int i = 0; i < 3; ++i) {
        const std::size_t length = 60000;
        const uint8_t marker[] = {0xFF, 0xFE, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
        padded.insert(padded.end(), std::begin(marker), std::end(marker));
        padded.insert(padded.end(), length - 2, 'c');
    }
    padded.insert(padded.end(), bytes.begin() + 2, bytes.end());
    writeBytes(tmp / "padded.jpg", padded);
    EXPECT_EQ(jpegSize(tmp / "padded.jpg"), (ImageSize{33, 17}));
}

TEST(JpegSize, NotAJpeg)
{
    TempDir tmp;
    writeTextFile(tmp / "text.jpg", "hello");
    EXPECT_THROW(jpegSize(tmp / "text.jpg"), std::runtime_error);
    EXPECT_THROW(jpegSize(tmp / "missing.jpg"), std::runtime_error);
}

TEST(JpegCodec, EncodeDecodeKeepsSizeAndColour)
{
    const Picture source = markedPicture(64, 48, 16, 8, 16);
    const Picture back = decodeJpeg(encodeJpeg(source, 90));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 48);
    EXPECT_EQ(redCentre(back), (PixelPosition{23, 15}));
}

struct PlanarCase {
    std::string name;
    int width;
    int height;
    JpegLayout layout;
    int pixelBytes;  // what decodeJpegPlanar keeps
};

class PlanarCodec : public testing::TestWithParam<PlanarCase> {};

// Colour 4:2:0 with even sides stays in the codec's planes; everything else goes through RGB. Either
// way the re-encoded file is colour 4:2:0 and shows the source picture within JPEG error (a
// 4:4:4 source also loses chroma detail).
TEST_P(PlanarCodec, KeepsPlanesWhereItCanAndReencodesFaithfully)
{
    const PlanarCase& c = GetParam();
    const auto bytes = jpegBytesAs(texturedPicture(c.width, c.height), c.layout);
    const PlanarPicture planar = decodeJpegPlanar(bytes);
    EXPECT_EQ(planar.width, c.width);
    EXPECT_EQ(planar.height, c.height);
    ASSERT_EQ(planar.pixelBytes, c.pixelBytes);
    if (c.pixelBytes == 1) {
        ASSERT_EQ(planar.planes.size(), 3u);
        EXPECT_EQ(planar.planes[0].width, c.width);
        EXPECT_EQ(planar.planes[1].width, c.width / 2);
        EXPECT_EQ(planar.planes[2].height, c.height / 2);
    }
    JpegEncoder encoder;
    const std::string_view encoded = encoder.encode(planar, 90);
    const std::vector<uint8_t> again(encoded.begin(), encoded.end());
    EXPECT_EQ(jpegLayout(again), JpegLayout::colour420);
    const PictureDifference d = pictureDifference(decodeJpeg(again), decodeJpeg(bytes));
    EXPECT_LT(d.mean, 3.5);
    EXPECT_LT(d.largest, 48);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlanarCodec,
                         testing::Values(PlanarCase{"colour420_even", 64, 48, JpegLayout::colour420, 1},
                                         PlanarCase{"colour420_odd_width", 65, 48, JpegLayout::colour420, 3},
                                         PlanarCase{"colour420_odd_height", 64, 47, JpegLayout::colour420, 3},
                                         PlanarCase{"colour444", 64, 48, JpegLayout::colour444, 3},
                                         PlanarCase{"grey", 64, 48, JpegLayout::grey, 3}),
                         CaseName());

TEST(PlanarCodec, NotAJpeg)
{
    EXPECT_THROW(decodeJpegPlanar({'h', 'e', 'l', 'l', 'o'}), std::runtime_error);
}

struct RotateCase {
    std::string name;
    int width;
    int height;
    int pixelBytes;
};

class RotateFlipPixels : public testing::TestWithParam<RotateCase> {};

// Every pixel carries its own index, so a misplaced pixel cannot go unnoticed. The larger sizes
// cross the copy's tile edges.
TEST_P(RotateFlipPixels, PositionsAndPixelsAgreeForAllEight)
{
    const RotateCase& c = GetParam();
    const std::size_t count = static_cast<std::size_t>(c.width) * c.height;
    std::vector<uint8_t> source(count * static_cast<std::size_t>(c.pixelBytes));
    for (std::size_t i = 0; i < count; ++i)
        for (int b = 0; b < c.pixelBytes; ++b)
            source[i * static_cast<std::size_t>(c.pixelBytes) + static_cast<std::size_t>(b)] =
                static_cast<uint8_t>((i * 7 + static_cast<std::size_t>(b) * 101) % 251);
    for (int t = 0; t < 8; ++t) {
        const auto type = static_cast<RotateFlipType>(t);
        std::vector<uint8_t> out(source.size(), 0);
        rotateFlipPixels(source.data(), c.width, c.height, c.pixelBytes, out.data(), type);
        const int outWidth = swapsAxes(type) ? c.height : c.width;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const PixelPosition d = rotateFlipPosition({x, y}, c.width, c.height, type);
                const std::size_t from = (static_cast<std::size_t>(y) * c.width + x) * c.pixelBytes;
                const std::size_t to = (static_cast<std::size_t>(d.y) * outWidth + d.x) * c.pixelBytes;
                for (int b = 0; b < c.pixelBytes; ++b)
                    ASSERT_EQ(out[to + b], source[from + b]) << "type " << t << " pixel " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RotateFlipPixels,
                         testing::Values(RotateCase{"rgb_5x3", 5, 3, 3}, RotateCase{"plane_5x3", 5, 3, 1},
                                         RotateCase{"rgb_1x4", 1, 4, 3}, RotateCase{"plane_130x67", 130, 67, 1},
                                         RotateCase{"rgb_67x130", 67, 130, 3}),
                         CaseName());

TEST(RotateFlip, PictureAndPositions)
{
    Picture p{5, 3, std::vector<uint8_t>(5 * 3 * 3)};
    for (int i = 0; i < 15; ++i)
        p.rgb[static_cast<std::size_t>(i) * 3] = static_cast<uint8_t>(i);
    const Picture r = rotateFlip(p, RotateFlipType::Rotate270FlipX);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 5);
    // Rotate 270 then mirror: the bottom-right pixel goes to the top-left corner.
    EXPECT_EQ(r.rgb[0], 14);
    // Rotate 90 clockwise: the top-left pixel goes to the top-right corner.
    EXPECT_EQ(rotateFlipPosition({0, 0}, 5, 3, RotateFlipType::Rotate90FlipNone), (PixelPosition{2, 0}));
    // Mirror left-right after 180: a top-bottom mirror.
    EXPECT_EQ(rotateFlipPosition({1, 0}, 5, 3, RotateFlipType::Rotate180FlipX), (PixelPosition{1, 2}));
}

class ScreenDecode : public testing::TestWithParam<JpegLayout> {};

// At full size the screen words hold exactly the pixels decodeJpeg gives, with 0xff on top.
TEST_P(ScreenDecode, FullSizeIsTheExactDecode)
{
    const auto bytes = jpegBytesAs(texturedPicture(67, 45), GetParam());
    const Picture full = decodeJpeg(bytes);
    const ScreenPicture screen = decodeJpegForScreen(bytes, {67, 45});
    ASSERT_EQ(screen.width, 67);
    ASSERT_EQ(screen.height, 45);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        const uint32_t expected = 0xFF000000u | uint32_t{full.rgb[i * 3]} << 16 | uint32_t{full.rgb[i * 3 + 1]} << 8 |
                                  full.rgb[i * 3 + 2];
        ASSERT_EQ(screen.pixels[i], expected) << "pixel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenDecode,
                         testing::Values(JpegLayout::colour420, JpegLayout::colour444, JpegLayout::grey));

struct ScaledCase {
    std::string name;
    ImageSize atLeast;
    ImageSize decoded;
};

class ScaledScreenDecode : public testing::TestWithParam<ScaledCase> {};

// The smallest of the codec's factors that still covers the request; the picture stays the same
// picture (the red square where it was, colours close to the full decode shrunk).
TEST_P(ScaledScreenDecode, SmallestFactorThatCovers)
{
    const ScaledCase& c = GetParam();
    const auto bytes = jpegBytes(markedPicture(801, 601, 400, 296, 64));
    const ScreenPicture screen = decodeJpegForScreen(bytes, c.atLeast);
    ASSERT_EQ((ImageSize{screen.width, screen.height}), c.decoded);
    const PixelPosition red = redCentre(rgbOf(screen));
    EXPECT_NEAR(red.x, 431.5 * screen.width / 801, 1.5);
    EXPECT_NEAR(red.y, 327.5 * screen.height / 601, 1.5);
    const ScreenPicture full = decodeJpegForScreen(bytes, {801, 601});
    const PictureDifference d = pictureDifference(rgbOf(screen), rgbOf(shrinkPicture(full, screen.width, screen.height)));
    EXPECT_LT(d.mean, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Requests, ScaledScreenDecode,
                         testing::Values(ScaledCase{"quarter", {201, 151}, {201, 151}},
                                         ScaledCase{"just_over_a_quarter_is_three_eighths", {202, 151}, {301, 226}},
                                         ScaledCase{"tiny_is_an_eighth", {10, 10}, {101, 76}},
                                         ScaledCase{"height_decides", {100, 200}, {301, 226}},
                                         ScaledCase{"half", {400, 300}, {401, 301}},
                                         ScaledCase{"full", {801, 601}, {801, 601}},
                                         ScaledCase{"more_than_full_is_full", {1000, 900}, {801, 601}}),
                         CaseName());

TEST(ScaledScreenDecode, NotAJpegAndHeaderSize)
{
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_THROW(decodeJpegForScreen(text, {1, 1}), std::runtime_error);
    EXPECT_THROW(jpegSize(text), std::runtime_error);
    EXPECT_EQ(jpegSize(jpegBytes(markedPicture(33, 17, 0, 0))), (ImageSize{33, 17}));
}

// A file kept as stored (a read-only folder) is seen upright by every reader: the sizes, the whole
// decode, the codec's planes and the screen at each of its factors agree with the plain picture
// turned as its EXIF orientation says.
TEST(UprightInMemory, EveryReaderTurnsAsTheExifOrientationSays)
{
    TempDir tmp;
    const Picture plain = decodeJpeg(jpegBytes(markedPicture(64, 32, 40, 4)));
    const auto stored = jpegBytes(markedPicture(64, 32, 40, 4));
    const std::pair<int, RotateFlipType> cases[] = {
        {1, RotateFlipType::RotateNoneFlipNone}, {2, RotateFlipType::RotateNoneFlipX},
        {3, RotateFlipType::Rotate180FlipNone},  {4, RotateFlipType::Rotate180FlipX},
        {5, RotateFlipType::Rotate90FlipX},      {6, RotateFlipType::Rotate90FlipNone},
        {7, RotateFlipType::Rotate270FlipX},     {8, RotateFlipType::Rotate270FlipNone}};
    for (const auto& [orientation, type] : cases) {
        SCOPED_TRACE(orientation);
        const auto bytes = withExifOrientation(stored, orientation);
        writeBytes(tmp / "x.jpg", bytes);
        const Picture expected = rotateFlip(plain, type);
        const ImageSize upright{expected.width, expected.height};
        EXPECT_EQ(jpegSize(bytes), upright);
        EXPECT_EQ(jpegSize(tmp / "x.jpg"), upright);
        const Picture whole = decodeJpeg(bytes);
        EXPECT_EQ(whole.rgb, expected.rgb);
        const PlanarPicture planar = decodeJpegPlanar(bytes);
        EXPECT_EQ(ImageSize(planar.width, planar.height), upright);
        EXPECT_EQ(rgbOf(decodeJpegForScreen(bytes, upright)).rgb, expected.rgb);
        // A quarter of the upright sides asks the codec's 1/4 whichever way the picture is stored.
        const ScreenPicture quarter = decodeJpegForScreen(bytes, {upright.width / 4, upright.height / 4});
        EXPECT_EQ(ImageSize(quarter.width, quarter.height), (ImageSize{upright.width / 4, upright.height / 4}));
        EXPECT_EQ(redCentre(rgbOf(quarter)).x, redCentre(expected).x / 4);
    }
}
