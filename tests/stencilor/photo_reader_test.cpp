/*
 * Checks that PhotoReader::read gives what cv::imread with IMREAD_COLOR gives: the same 8-bit BGR
 * pixels, or an empty Mat where imread reads nothing. The inputs are JPEGs of several layouts, a
 * progressive JPEG, EXIF orientations, a truncated JPEG, a PNG, non-picture bytes and an empty
 * file. readSizeOnly must give an all-zero Mat of imread's size.
 */
#include "stencilor/photo_reader.hpp"

#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <turbojpeg.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace tracewell;

namespace {

// Builds a progressive 4:2:2 JPEG with TurboJPEG at quality 90, or returns no bytes if compression
// fails.
std::vector<uint8_t> progressiveJpeg(const Picture& picture)
{
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // A pitch of 0 tells TurboJPEG that rows are packed at width*3 bytes.
    const int failed = tjCompress2(handle, picture.rgb.data(), picture.width, 0, picture.height, TJPF_RGB, &buffer,
                                   &length, TJSAMP_422, 90, TJFLAG_PROGRESSIVE);
    std::vector<uint8_t> bytes(buffer, buffer + (failed != 0 ? 0 : length));
    // The output buffer is allocated by TurboJPEG, so it is released with tjFree once its bytes
    // are copied.
    tjFree(buffer);
    tjDestroy(handle);
    return bytes;
}

std::vector<uint8_t> pngBytes(int width, int height)
{
    cv::Mat picture(height, width, CV_8UC3);
    // Random pixels, with the upper bound 256 exclusive, so values span 0..255.
    cv::randu(picture, 0, 256);
    std::vector<uint8_t> bytes;
    cv::imencode(".png", picture, bytes);
    return bytes;
}

struct PhotoCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
};

}  // namespace

// One reader goes through every kind of file in turn (its buffer changes size on the way) and
// gives what imread gives: the same pixels, or nothing where imread reads nothing. Another reads
// only the sizes, which are imread's too.
TEST(PhotoReader, GivesImreadsPixelsForEveryKindOfFile)
{
    const Picture photo = photoLikePicture(61, 37, 1);
    const Picture wide = photoLikePicture(130, 45, 2);
    const std::vector<uint8_t> whole = jpegBytes(photo);
    const PhotoCase cases[] = {
        {"colour 4:2:0, odd size", [&] { return jpegBytesAs(photo, JpegLayout::colour420); }},
        {"colour 4:4:4, another size", [&] { return jpegBytesAs(wide, JpegLayout::colour444); }},
        {"grey", [&] { return jpegBytesAs(photo, JpegLayout::grey); }},
        {"progressive 4:2:2", [&] { return progressiveJpeg(wide); }},
        {"EXIF orientation 1", [&] { return withExifOrientation(whole, 1); }},
        {"EXIF orientation 6: imread turns it", [&] { return withExifOrientation(whole, 6); }},
        {"EXIF orientation 3", [&] { return withExifOrientation(jpegBytes(wide), 3); }},
        {"truncated JPEG", [&] { return std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2); }},
        {"PNG", [] { return pngBytes(20, 10); }},
        {"not a picture", [] { return std::vector<uint8_t>{'n', 'o', 'p', 'e'}; }},
        {"empty file", [] { return std::vector<uint8_t>{}; }},
    };
    TempDir dir;
    // Both readers are reused for every case, so buffers left from one file must not affect the
    // next.
    PhotoReader reader, sizes;
    for (const PhotoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every file is named .jpg whatever it holds, so the extension says nothing about the
        // content.
        const auto file = dir.path() / (std::string(c.name) + ".jpg");
        writeBytes(file, c.bytes());
        // imread is the reference; for EXIF orientation 6 it turns the picture.
        const cv::Mat expected = cv::imread(file.string(), cv::IMREAD_COLOR);
        const cv::Mat& read = reader.read(file);
        const cv::Mat& sized = sizes.readSizeOnly(file);
        EXPECT_EQ(sized.size(), expected.size());
        EXPECT_EQ(cv::countNonZero(sized.reshape(1)), 0);
        // Emptiness must match first; unreadable inputs stop here and skip the pixel checks.
        ASSERT_EQ(read.empty(), expected.empty());
        if (expected.empty())
            continue;
        ASSERT_EQ(read.type(), CV_8UC3);
        ASSERT_EQ(read.size(), expected.size());
        // An infinity norm of 0 means every byte of every channel is equal.
        EXPECT_EQ(cv::norm(read, expected, cv::NORM_INF), 0);
    }
}

TEST(PhotoReader, AMissingFileGivesNothing)
{
    TempDir dir;
    PhotoReader reader;
    // A missing file gives an empty Mat rather than an exception.
    EXPECT_TRUE(reader.read(dir.path() / "missing.jpg").empty());
}
