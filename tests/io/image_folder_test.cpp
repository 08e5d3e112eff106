#include "io/image_folder.hpp"

#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "support/image_fixtures.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// A red square on whole 16x16 blocks, so colour subsampling does not blur its edges.
constexpr int W = 64;
constexpr int H = 48;
constexpr int markerX = 16;
constexpr int markerY = 0;
constexpr int markerSize = 16;

}  // namespace

TEST(ScanImageFolder, ImageFilesInAnyCaseNoFolders)
{
    TempDir tmp;
    for (const char* name : {"d.Jpeg", "e.jpg.txt", "c.png", "b.jpeg", "f.jpgx", "a.JPG", "g.WebP", "h.tif", "i.TIFF",
                             "j.bmp", "k.gif", "l.png.json", "m"})
        writeTextFile(tmp / name, "x");
    fs::create_directory(tmp / "sub.jpg");
    fs::create_directory(tmp / "sub.png");

    EXPECT_EQ(scanImageFolder(tmp.path()), (std::vector<std::string>{"a.JPG", "b.jpeg", "c.png", "d.Jpeg", "g.WebP",
                                                                     "h.tif", "i.TIFF", "j.bmp"}));
}

// Only JPEGs are put upright: the other kinds are shown as stored, their bytes never rewritten,
// and only their header is read.
TEST(PrepareListedImage, OtherKindsKeepTheirBytesAndOnlyAJpegIsTurned)
{
    TempDir tmp;
    const auto images = writeMixedImageFolder(tmp.path());
    for (const MixedImage& image : images) {
        if (image.name.ends_with(".jpg"))
            continue;
        const auto before = readFileBytes(tmp / image.name);
        prepareListedImage(tmp / image.name);
        EXPECT_EQ(readFileBytes(tmp / image.name), before) << image.name;
    }
    writeBytes(tmp / "turned.jpg", withExifOrientation(jpegBytes(markedPicture(W, H, 0, 0)), 6));
    prepareListedImage(tmp / "turned.jpg");
    EXPECT_EQ(jpegSize(tmp / "turned.jpg"), (ImageSize{H, W}));

    writeTextFile(tmp / "broken.png", "not a picture");
    EXPECT_THROW(prepareListedImage(tmp / "broken.png"), std::runtime_error);
}

TEST(ScanImageFolder, MissingFolderThrows)
{
    TempDir tmp;
    EXPECT_THROW(scanImageFolder(tmp / "none"), fs::filesystem_error);
}

TEST(Jpg2txt, ExactCaseReplacements)
{
    const std::pair<const char*, const char*> cases[] = {
        {"photo.jpg", "photo.txt"},   {"photo.JPEG", "photo.txt"}, {"a.jpg.jpg", "a.txt.txt"},
        {"photo.Jpg", "photo.Jpg"},   {"x.JPG", "x.txt"},          {"y.jpeg", "y.txt"},
        {"noext", "noext"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(jpg2txt(in), out) << in;
}

class Orientation : public testing::TestWithParam<int> {};

TEST_P(Orientation, PutsTheImageUprightOnce)
{
    const int orientation = GetParam();
    TempDir tmp;
    const fs::path file = tmp / "img.jpg";
    writeBytes(file, withExifOrientation(jpegBytes(markedPicture(W, H, markerX, markerY, markerSize)), orientation));
    const auto before = readFileBytes(file);

    exifJPEGRotate(file);
    const auto after = readFileBytes(file);
    const auto transform = uprightTransform(orientation);
    if (!transform) {
        EXPECT_EQ(after, before);
        return;
    }
    const Picture upright = decodeJpeg(after);
    const bool swapped = orientation >= 5;
    EXPECT_EQ(upright.width, swapped ? H : W);
    EXPECT_EQ(upright.height, swapped ? W : H);
    EXPECT_EQ(readExifOrientation(file), 0) << "the rewritten file carries no EXIF";

    // The marker's centre lands where the transform sends it.
    const PixelPosition lo = rotateFlipPosition({markerX, markerY}, W, H, *transform);
    const PixelPosition hi =
        rotateFlipPosition({markerX + markerSize - 1, markerY + markerSize - 1}, W, H, *transform);
    const PixelPosition found = redCentre(upright);
    EXPECT_NEAR(found.x, (lo.x + hi.x) / 2.0, 1.0);
    EXPECT_NEAR(found.y, (lo.y + hi.y) / 2.0, 1.0);

    // A second opening finds no tag and leaves the bytes alone.
    exifJPEGRotate(file);
    EXPECT_EQ(readFileBytes(file), after);
}

INSTANTIATE_TEST_SUITE_P(OneToEight, Orientation, testing::Range(1, 9));

TEST(ExifJPEGRotate, FileWithoutTagKeepsItsBytes)
{
    TempDir tmp;
    const fs::path file = tmp / "plain.jpg";
    const auto bytes = jpegBytes(markedPicture(W, H, 0, 0));
    writeBytes(file, bytes);
    exifJPEGRotate(file);
    EXPECT_EQ(readFileBytes(file), bytes);
}

TEST(ExifJPEGRotate, OnlyTheLowByteOfTheOrientationCounts)
{
    TempDir tmp;
    const fs::path file = tmp / "odd.jpg";
    writeBytes(file, withExifOrientation(jpegBytes(markedPicture(W, H, 0, 0)), 0x0106));
    EXPECT_EQ(readExifOrientation(file), 6);
    exifJPEGRotate(file);
    EXPECT_EQ(jpegSize(file), (ImageSize{H, W}));
}

TEST(ExifJPEGRotate, UnreadableInputsThrowAndLeaveTheFile)
{
    TempDir tmp;
    const fs::path garbage = tmp / "garbage.jpg";
    writeTextFile(garbage, "not a jpeg at all");
    EXPECT_THROW(exifJPEGRotate(garbage), std::runtime_error);
    EXPECT_EQ(readTextFile(garbage), "not a jpeg at all");

    // A rotation that cannot be written back: the file is read-only.
    const fs::path locked = tmp / "locked.jpg";
    const auto bytes = withExifOrientation(jpegBytes(markedPicture(W, H, 0, 0)), 6);
    writeBytes(locked, bytes);
    fs::permissions(locked, fs::perms::owner_read);
    EXPECT_THROW(exifJPEGRotate(locked), std::runtime_error);
    EXPECT_EQ(readFileBytes(locked), bytes);
}
