/*
 * Tests writeAugmentedPictures, which reads the named pictures of a folder and writes one
 * transformed copy of each readable one per transformation into an output folder. Each test builds
 * source files in a TempDir, runs the function, then decodes the outputs and compares them with
 * the source mapped through transformePoint or rotateFlip. The tests also check that the thread
 * count changes neither the written bytes nor the order of progress calls. They check that JPEG
 * output is baseline 4:2:0 with no APP1 segment, that an unwritable folder throws, and that other
 * image kinds keep their kind and every pixel.
 */
#include "foundations/rounding.hpp"
#include "formats/augmented/augmented_pictures.hpp"

#include "formats/augmented/augmentation.hpp"
#include "io/file_io.hpp"
#include "io/image_kind.hpp"
#include "io/jpeg_codec.hpp"
#include "io/stored_picture.hpp"
#include "support/case_name.hpp"
#include "support/image_fixtures.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Inclusive pixel rectangle: right and bottom are the last covered column and row, so the default
// {0,0,-1,-1} covers nothing.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    friend bool operator==(const Box&, const Box&) = default;
};

// Lets gtest print a Box when an EXPECT_EQ on two boxes fails.
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// Builds a black RGB picture, three bytes per pixel, with the inclusive square set to 255 in every
// channel. The square is not clamped, so it must lie inside width × height. For example,
// {20,10,29,19} lights 10 × 10 pixels.
Picture whiteSquareOnBlack(int width, int height, Box square)
{
    Picture p{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3, 0)};
    for (int y = square.top; y <= square.bottom; ++y)
        for (int x = square.left; x <= square.right; ++x)
            std::fill_n(&p.rgb[(static_cast<std::size_t>(y) * width + x) * 3], 3, 255);
    return p;
}

// The bounding box of the light pixels. Black and white carry no chroma, so the box is exact in
// luma whatever the chroma subsampling does at the square's edges.
Box lightBox(const Picture& p)
{
    // Left and top start past the far edges and right and bottom start at -1, so the first light
    // pixel sets all four. A picture with no light pixel gives {width, height, -1, -1}.
    Box b{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
            // A pixel counts as light only when all three channels are above 128, which ignores
            // the JPEG ringing around the square.
            if (px[0] > 128 && px[1] > 128 && px[2] > 128) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
        }
    return b;
}

// Maps the two opposite corners and takes the minimum and maximum of each axis, because a rotation
// or flip can swap which corner ends up top left. Each coordinate is rounded with roundHalfEven.
Box transformedBox(Box b, int32_t t, int width, int height)
{
    const TPoint p = transformePoint({b.left, b.top}, t, width, height);
    const TPoint q = transformePoint({b.right, b.bottom}, t, width, height);
    return {roundHalfEven(std::min(p.X, q.X)), roundHalfEven(std::min(p.Y, q.Y)), roundHalfEven(std::max(p.X, q.X)),
            roundHalfEven(std::max(p.Y, q.Y))};
}

// Both callbacks do nothing. As the thread test shows, the first gets the index of an undecodable
// image and the second gets an image index and a transformation.
AugmentedPicturesProgress ignoreProgress()
{
    return {[](std::size_t) {}, [](std::size_t, int32_t) {}};
}

Picture decodeFile(const fs::path& file)
{
    return decodeJpeg(readFileBytes(file));
}

// Maps every file name in the folder to its content. std::map keeps the names sorted, so two
// folders compare equal whatever order directory_iterator lists them in.
std::map<std::string, std::string> folderContent(const fs::path& folder)
{
    std::map<std::string, std::string> content;
    for (const auto& entry : fs::directory_iterator(folder))
        content[entry.path().filename().string()] = readFileText(entry.path());
    return content;
}

}  // namespace

// One source size per case: 100 × 50 has even sides and 101 × 51 has odd ones.
struct SizeCase {
    std::string name;
    int width;
    int height;
};

class AugmentedPictures : public testing::TestWithParam<SizeCase> {};

// Even sides go through the codec planes, odd ones through RGB: both must put every pixel where the
// annotations' points go.
TEST_P(AugmentedPictures, MarkedPixelsLandWhereTransformePointSays)
{
    const SizeCase& c = GetParam();
    TempDir tmp;
    fs::create_directory(tmp / "out");
    // The square lies well inside both sizes, so no transformation pushes it past an edge.
    const Box square{20, 10, 29, 19};
    writeBytes(tmp / "m.jpg", jpegBytes(whiteSquareOnBlack(c.width, c.height, square)));

    // The call runs on two threads and returns one entry per name, holding whether the picture
    // decoded and its size.
    const auto sources = writeAugmentedPictures(tmp.path(), {"m.jpg"}, tmp / "out", 2, ignoreProgress());
    ASSERT_TRUE(sources.at(0).decoded);
    EXPECT_EQ(sources[0].width, c.width);
    EXPECT_EQ(sources[0].height, c.height);
    for (int32_t t = 1; t <= transformationCount; ++t) {
        const Picture out = decodeFile(tmp / "out" / getFileNameTransformedJPEG("m.jpg", t));
        // Transformations 5 and above swap width and height, and 1 to 4 keep them, as the two
        // checks below expect.
        const bool turned = t >= 5;
        EXPECT_EQ(out.width, turned ? c.height : c.width) << "t = " << t;
        EXPECT_EQ(out.height, turned ? c.width : c.height) << "t = " << t;
        // Exact equality holds because black and white carry no chroma, so lossy coding cannot
        // move the light box.
        EXPECT_EQ(lightBox(out), transformedBox(square, t, c.width, c.height)) << "t = " << t;
    }
}

// Each output is compared with rotateFlip of the decoded source. The mean error must stay below
// 3.5 and the largest below 48, which leaves room only for the loss of one more encoding.
TEST_P(AugmentedPictures, DecodeToTheTransformedSourceWithinJpegError)
{
    const SizeCase& c = GetParam();
    TempDir tmp;
    fs::create_directory(tmp / "out");
    const auto bytes = jpegBytes(texturedPicture(c.width, c.height));
    writeBytes(tmp / "t.jpg", bytes);
    writeAugmentedPictures(tmp.path(), {"t.jpg"}, tmp / "out", 1, ignoreProgress());
    // The reference is decoded from the same bytes that were written as input, so it already holds
    // the source's own JPEG loss.
    const Picture source = decodeJpeg(bytes);
    for (int32_t t = 1; t <= transformationCount; ++t) {
        const Picture expected = rotateFlip(source, transformationToRotateType(t));
        const PictureDifference d =
            pictureDifference(decodeFile(tmp / "out" / getFileNameTransformedJPEG("t.jpg", t)), expected);
        EXPECT_LT(d.mean, 3.5) << "t = " << t;
        EXPECT_LT(d.largest, 48) << "t = " << t;
    }
}

// Both tests run once per size. CaseName names each instance from the case's name field.
INSTANTIATE_TEST_SUITE_P(Sizes, AugmentedPictures,
                         testing::Values(SizeCase{"even_planes", 100, 50}, SizeCase{"odd_rgb", 101, 51}),
                         CaseName());

// Five inputs: a valid .jpg, a text file with a .jpg name, a .jpeg, an upper-case .JPG in grey
// layout, and a name with no file at all.
TEST(AugmentedPictures, SameFilesAndProgressWhateverTheThreadCount)
{
    TempDir tmp;
    writeBytes(tmp / "a.jpg", jpegBytes(texturedPicture(64, 48)));
    writeTextFile(tmp / "broken.jpg", "not a picture");
    writeBytes(tmp / "c.jpeg", jpegBytes(texturedPicture(33, 21)));
    writeBytes(tmp / "d.JPG", jpegBytesAs(texturedPicture(40, 30), JpegLayout::grey));
    const std::vector<std::string> names{"a.jpg", "broken.jpg", "c.jpeg", "d.JPG", "missing.jpg"};

    std::vector<std::string> expectedEvents;
    // Expected progress: images 0, 2 and 3 each report transformations 1 to 8, while images 1 and
    // 4 report once as undecodable. Everything is in image order, for 1 + 8 × 3 + 1 = 26 events.
    for (std::size_t image : {0, 1, 2, 3, 4}) {
        if (image == 1 || image == 4) {
            expectedEvents.push_back(std::to_string(image) + " undecodable");
            continue;
        }
        for (int t = 1; t <= 8; ++t)
            expectedEvents.push_back(std::to_string(image) + " " + std::to_string(t));
    }

    std::map<std::string, std::string> first;
    // Every thread count writes into its own folder. The events must arrive in the same order each
    // time, and each folder's content must equal the content of the first run.
    for (unsigned threads : {1u, 2u, 3u}) {
        const fs::path out = tmp / ("out" + std::to_string(threads));
        fs::create_directory(out);
        std::vector<std::string> events;
        const AugmentedPicturesProgress progress{
            [&](std::size_t image) { events.push_back(std::to_string(image) + " undecodable"); },
            [&](std::size_t image, int32_t t) { events.push_back(std::to_string(image) + " " + std::to_string(t)); }};
        const auto sources = writeAugmentedPictures(tmp.path(), names, out, threads, progress);

        EXPECT_EQ(events, expectedEvents) << threads << " threads";
        ASSERT_EQ(sources.size(), 5u);
        EXPECT_FALSE(sources[1].decoded);
        EXPECT_FALSE(sources[4].decoded);
        EXPECT_TRUE(sources[3].decoded);
        EXPECT_EQ(sources[2].width, 33);
        EXPECT_EQ(sources[2].height, 21);

        const auto content = folderContent(out);
        // Three decodable images times eight transformations gives 24 files.
        EXPECT_EQ(content.size(), 24u);
        // The transformed name keeps the source's base name and its .jpeg extension.
        EXPECT_TRUE(content.contains("c - Rotate270FlipX.jpeg"));
        if (first.empty())
            first = content;
        else
            EXPECT_TRUE(content == first) << threads << " threads wrote other bytes";
    }
}

// One grey source carrying an EXIF orientation and one 4:4:4 colour source. Every output must
// still come out as 4:2:0 colour, carry the baseline SOF marker 0xC0 and carry no APP1 marker
// 0xE1.
TEST(AugmentedPictures, WrittenAsBaselineColourWithoutExif)
{
    TempDir tmp;
    fs::create_directory(tmp / "out");
    writeBytes(tmp / "grey.jpg", withExifOrientation(jpegBytesAs(texturedPicture(40, 30), JpegLayout::grey), 1));
    writeBytes(tmp / "full.jpg", jpegBytesAs(texturedPicture(40, 30), JpegLayout::colour444));
    writeAugmentedPictures(tmp.path(), {"grey.jpg", "full.jpg"}, tmp / "out", 2, ignoreProgress());
    for (const auto& entry : fs::directory_iterator(tmp / "out")) {
        const auto bytes = readFileBytes(entry.path());
        const auto markers = jpegMarkers(bytes);
        EXPECT_EQ(jpegLayout(bytes), JpegLayout::colour420) << entry.path();
        EXPECT_NE(std::find(markers.begin(), markers.end(), 0xC0), markers.end()) << "not baseline: " << entry.path();
        EXPECT_EQ(std::find(markers.begin(), markers.end(), 0xE1), markers.end()) << "EXIF in " << entry.path();
    }
}

// The output folder is never created, so the first write fails. The call must throw a
// runtime_error whose message names that folder, and FAIL() catches a return without an error.
TEST(AugmentedPictures, AFileThatCannotBeWrittenStopsTheRunNamingIt)
{
    TempDir tmp;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        writeBytes(tmp / name, jpegBytes(texturedPicture(32, 32)));
    try {
        writeAugmentedPictures(tmp.path(), {"a.jpg", "b.jpg", "c.jpg"}, tmp / "no such folder", 2, ignoreProgress());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no such folder"), std::string::npos) << e.what();
    }
}

// Each picture is written in its own kind, losslessly: every pixel, the depth and the channels of
// the source land where transformePoint sends them.
TEST(AugmentedPictures, OtherKindsKeepTheirKindAndEveryPixel)
{
    TempDir tmp;
    fs::create_directory(tmp / "out");
    // writeMixedImageFolder writes pictures of several kinds and returns each one's name and
    // width, in the order passed to writeAugmentedPictures.
    const auto images = writeMixedImageFolder(tmp.path());
    std::vector<std::string> names;
    for (const MixedImage& image : images)
        names.push_back(image.name);
    const auto sources = writeAugmentedPictures(tmp.path(), names, tmp / "out", 2, ignoreProgress());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const MixedImage& image = images[i];
        EXPECT_TRUE(sources[i].decoded) << image.name;
        EXPECT_EQ(sources[i].width, image.width) << image.name;
        if (image.name.ends_with(".jpg"))
            continue;  // the JPEG cases above
        const cv::Mat source = decodeStoredPicture(readFileBytes(tmp / image.name));
        for (int32_t t = 1; t <= transformationCount; ++t) {
            const std::string name = getFileNameTransformedJPEG(image.name, t);
            const std::vector<uint8_t> bytes = readFileBytes(tmp / "out" / name);
            // The kind sniffed from the written bytes must match the kind that the source's
            // extension names.
            EXPECT_EQ(imageKindOfBytes(bytes.data(), bytes.size()), imageKindOfName(image.name)) << name;
            const cv::Mat written = decodeStoredPicture(bytes);
            // Equal Mat types mean equal depth and channel count, which the memcmp below needs in
            // order to compare whole pixels.
            ASSERT_EQ(written.type(), source.type()) << name;
            bool same = true;
            for (int y = 0; y < source.rows; ++y)
                for (int x = 0; x < source.cols; ++x) {
                    // Each source pixel (x, y) must appear at the point transformePoint gives. ptr
                    // takes the row first, so Y comes before X, and elemSize covers every channel.
                    const TPoint to = transformePoint({x, y}, t, source.cols, source.rows);
                    same = same && std::memcmp(written.ptr(to.Y, to.X), source.ptr(y, x), source.elemSize()) == 0;
                }
            EXPECT_TRUE(same) << name;
        }
    }
}
