#include "io/image_folder.hpp"

#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "model/workspace.hpp"
#include "support/image_fixtures.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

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

    EXPECT_EQ(scanImageFolder(tmp.path()).names, (std::vector<std::string>{"a.JPG", "b.jpeg", "c.png", "d.Jpeg",
                                                                           "g.WebP", "h.tif", "i.TIFF", "j.bmp"}));
}

// A pipe would block its reader for ever; a name that is not UTF-8 could not be written back in any
// file format. Both are named with their reason and never opened; a link to a picture is one.
TEST(ScanImageFolder, LeavesOutWhatIsNotARegularFileOrHasNoUtf8Name)
{
    TempDir tmp;
    writeTextFile(tmp / "a.jpg", "x");
    ASSERT_EQ(mkfifo((tmp / "pipe.png").c_str(), 0600), 0);
    fs::create_symlink("a.jpg", tmp / "link.jpg");
    fs::create_symlink("pipe.png", tmp / "to_pipe.jpg");
    fs::create_symlink("gone.jpg", tmp / "dangling.jpg");
    writeTextFile(tmp / "caf\xE9.jpg", "x");  // Latin-1
    const FolderListing listing = scanImageFolder(tmp.path());
    EXPECT_EQ(listing.names, (std::vector<std::string>{"a.jpg", "link.jpg"}));
    std::vector<std::string> skipped;
    for (const SkippedFile& file : listing.skipped)
        skipped.push_back(file.name + ": " + file.reason);
    EXPECT_EQ(skipped, (std::vector<std::string>{"caf\xE9.jpg: its name is not valid UTF-8",
                                                 "dangling.jpg: No such file or directory",
                                                 "pipe.png: not a regular file", "to_pipe.jpg: not a regular file"}));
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
        prepareListedImage(tmp / image.name, defaultLargestPicturePixels);
        EXPECT_EQ(readFileBytes(tmp / image.name), before) << image.name;
    }
    writeBytes(tmp / "turned.jpg", withExifOrientation(jpegBytes(markedPicture(W, H, 0, 0)), 6));
    prepareListedImage(tmp / "turned.jpg", defaultLargestPicturePixels);
    EXPECT_EQ(jpegSize(tmp / "turned.jpg"), (ImageSize{H, W}));
    EXPECT_EQ(readExifOrientation(tmp / "turned.jpg"), 1) << "turned on disk";

    writeTextFile(tmp / "broken.png", "not a picture");
    EXPECT_THROW(prepareListedImage(tmp / "broken.png", defaultLargestPicturePixels), std::runtime_error);
}

// What a folder of real files holds beside its pictures: each is refused with its reason before any
// decoding, and keeps its bytes.
TEST(PrepareListedImage, RefusesWhatIsNotThePictureItsNameSays)
{
    TempDir tmp;
    writePicture(tmp / "source.png", rampPicture(8, 8, 8, 3));
    const std::vector<uint8_t> png = readFileBytes(tmp / "source.png");
    // An AppleDouble file: the resource fork a Mac copies beside every file onto a foreign disk.
    const std::string appleDouble = std::string("\x00\x05\x16\x07\x00\x02\x00\x00Mac OS X        ", 24) + "ATTR";
    // A PNG whose header claims 30000 x 30000 pixels: 3.6 GB decoded.
    std::vector<uint8_t> bomb = png;
    for (const int at : {16, 20}) {
        const uint8_t side[] = {0x00, 0x00, 0x75, 0x30};
        std::copy(std::begin(side), std::end(side), bomb.begin() + at);
    }
    // The extended header of an animated WebP (its frames left out: the header says it all).
    const std::vector<uint8_t> animated{'R', 'I', 'F', 'F', 22, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X',
                                        10,  0,   0,   0,   0x02, 0, 0, 0, 15, 0, 0, 15, 0, 0};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"animated.webp", animated, "animated WebP pictures are not supported"},
        {"png.jpg", png, "a PNG picture under a JPEG name"},
        {"._IMG_0001.JPG", {appleDouble.begin(), appleDouble.end()}, "not a JPEG picture"},
        {"cmyk.jpg", withExifOrientation(cmykJpegBytes(16, 16), 6), "CMYK JPEG pictures are not supported"},
        {"bomb.png", bomb, "a picture of 30000 x 30000 pixels, over the limit of 250 megapixels"},
        {"empty.webp", {}, "not a WebP picture"},
    };
    for (const auto& c : cases) {
        writeBytes(tmp / c.name, c.bytes);
        try {
            prepareListedImage(tmp / c.name, defaultLargestPicturePixels);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.reason) << c.name;
        }
        EXPECT_EQ(readFileBytes(tmp / c.name), c.bytes) << c.name;
    }
}

// The rewrite's temporary file is named apart from the image: a name near the file system's limit
// of 255 bytes is turned too.
TEST(PrepareListedImage, ALongNameIsTurned)
{
    TempDir tmp;
    const std::string name = std::string(240, 'n') + ".jpg";
    writeBytes(tmp / name, withExifOrientation(jpegBytes(markedPicture(W, H, 0, 0)), 6));
    prepareListedImage(tmp / name, defaultLargestPicturePixels);
    EXPECT_EQ(jpegSize(tmp / name), (ImageSize{H, W}));
    EXPECT_EQ(readExifOrientation(tmp / name), 1) << "turned on disk";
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
    EXPECT_EQ(readExifOrientation(file), 1) << "the rewritten file keeps its EXIF, marked upright";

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
    EXPECT_EQ(readExifOrientation(file), 1) << "turned on disk";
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
