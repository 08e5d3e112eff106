#include "io/picture_cache.hpp"

#include "io/file_io.hpp"
#include "io/picture_levels.hpp"
#include "support/case_name.hpp"
#include "support/image_fixtures.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Three images of different sizes, each with its red square somewhere else, so a picture of the
// wrong image cannot pass for the right one.
struct Folder {
    TempDir tmp;
    std::vector<std::string> names{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
    std::vector<ImageSize> sizes{{400, 300}, {320, 240}, {360, 200}, {300, 300}};

    Folder()
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            writeBytes(tmp / names[i], jpegBytes(markedPicture(sizes[i].width, sizes[i].height, 40 * static_cast<int>(i), 16, 32)));
    }
    ScreenPicture fullDecode(std::size_t i) const
    {
        return decodeJpegForScreen(readFileBytes(tmp / names[i]), sizes[i]);
    }
};

}  // namespace

struct ZoomCase {
    std::string name;
    int zoomPercent;
    double ratio;
    ImageSize drawn;  // of the 400 x 300 image
};

class PictureCacheZoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(PictureCacheZoom, DrawnSizeAndRatio)
{
    const ZoomCase& c = GetParam();
    Folder folder;
    PictureCache cache;
    cache.setFolder(folder.tmp.path(), folder.names);
    const DrawnPicture drawn = cache.picture(0, c.zoomPercent);
    EXPECT_EQ(drawn.imageSize, (ImageSize{400, 300}));
    EXPECT_DOUBLE_EQ(drawn.ratio, c.ratio);
    ASSERT_TRUE(drawn.picture);
    EXPECT_EQ((ImageSize{drawn.picture->width(), drawn.picture->height()}), c.drawn);
    const PixelPosition red = redCentre(rgbOf(wholeOf(*drawn.picture)));
    EXPECT_NEAR(red.x, 15.5 * c.drawn.width / 400, 1.5);
    EXPECT_NEAR(red.y, 31.5 * c.drawn.height / 300, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PictureCacheZoom,
                         testing::Values(ZoomCase{"full", 100, 1.0, {400, 300}},
                                         ZoomCase{"quarter_by_the_codec", 25, 0.25, {100, 75}},
                                         ZoomCase{"shrunk_after_decoding", 35, 0.35, {140, 105}},
                                         ZoomCase{"twenty_pixel_rule", 1, 20.0 / 300, {27, 20}},
                                         ZoomCase{"enlarged_keeps_the_full_picture", 250, 2.5, {400, 300}}),
                         CaseName());

TEST(PictureCache, FullZoomIsTheExactDecode)
{
    Folder folder;
    PictureCache cache;
    cache.setFolder(folder.tmp.path(), folder.names);
    EXPECT_EQ(wholeOf(*cache.picture(1, 100).picture).pixels, folder.fullDecode(1).pixels);
}

// The other kinds are decoded whole and shrunk for the zoom like a JPEG the codec cannot scale.
TEST(PictureCache, EveryKindIsDrawnAtItsSizeAndZoom)
{
    TempDir tmp;
    auto images = writeMixedImageFolder(tmp.path());
    writePicture(tmp / "large.tif", rampPicture(200, 100, 16, 1));
    images.push_back({"large.tif", 200, 100});
    std::vector<std::string> names;
    for (const MixedImage& image : images)
        names.push_back(image.name);
    PictureCache cache;
    cache.setFolder(tmp.path(), names);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const DrawnPicture full = cache.picture(static_cast<int>(i), 100);
        EXPECT_EQ(full.imageSize, (ImageSize{images[i].width, images[i].height})) << images[i].name;
        EXPECT_EQ(full.picture->width(), images[i].width) << images[i].name;
    }
    const DrawnPicture half = cache.picture(static_cast<int>(images.size() - 1), 50);
    EXPECT_EQ((ImageSize{half.picture->width(), half.picture->height()}), (ImageSize{100, 50}));
}

TEST(PictureCache, NeighboursAreReadyAfterASwitch)
{
    Folder folder;
    PictureCache cache;
    cache.setFolder(folder.tmp.path(), folder.names);
    cache.picture(1, 100);
    cache.waitUntilIdle();
    EXPECT_TRUE(cache.ready(0, 100));
    EXPECT_TRUE(cache.ready(2, 100));
    EXPECT_FALSE(cache.ready(3, 100));
    EXPECT_FALSE(cache.ready(2, 50));

    // The prefetched picture is the right one, exactly.
    EXPECT_EQ(wholeOf(*cache.picture(2, 100).picture).pixels, folder.fullDecode(2).pixels);
    cache.waitUntilIdle();
    EXPECT_TRUE(cache.ready(3, 100));
    EXPECT_FALSE(cache.ready(0, 100));  // no longer a neighbour

    // A new zoom prepares the neighbours again, at that zoom.
    cache.picture(2, 50);
    cache.waitUntilIdle();
    EXPECT_TRUE(cache.ready(1, 50));
    EXPECT_TRUE(cache.ready(3, 50));
    EXPECT_FALSE(cache.ready(3, 100));
}

TEST(PictureCache, AnotherFolderDropsEverything)
{
    Folder first;
    Folder second;
    // Same names, other pictures: the second folder's images are flipped in size.
    for (std::size_t i = 0; i < second.names.size(); ++i) {
        std::swap(second.sizes[i].width, second.sizes[i].height);
        writeBytes(second.tmp / second.names[i], jpegBytes(markedPicture(second.sizes[i].width, second.sizes[i].height, 0, 0)));
    }
    PictureCache cache;
    cache.setFolder(first.tmp.path(), first.names);
    cache.picture(1, 100);  // the worker starts on 0 and 2 of the first folder
    cache.setFolder(second.tmp.path(), second.names);
    EXPECT_FALSE(cache.ready(1, 100));
    EXPECT_EQ(cache.picture(2, 100).imageSize, second.sizes[2]);
    cache.waitUntilIdle();
    EXPECT_EQ(cache.picture(1, 100).imageSize, second.sizes[1]);
    EXPECT_EQ(cache.picture(3, 100).imageSize, second.sizes[3]);

    // The same folder and list again keep what is there.
    cache.waitUntilIdle();
    cache.setFolder(second.tmp.path(), second.names);
    EXPECT_TRUE(cache.ready(2, 100));
}

TEST(PictureCache, AFileRewrittenSinceIsDecodedAgain)
{
    Folder folder;
    PictureCache cache;
    cache.setFolder(folder.tmp.path(), folder.names);
    cache.picture(0, 100);
    cache.waitUntilIdle();
    ASSERT_TRUE(cache.ready(1, 100));
    writeBytes(folder.tmp / "b.jpg", jpegBytes(markedPicture(240, 320, 0, 0)));
    EXPECT_FALSE(cache.ready(1, 100));
    EXPECT_EQ(cache.picture(1, 100).imageSize, (ImageSize{240, 320}));
}

TEST(PictureCache, AVanishedOrBrokenFileIsReportedByName)
{
    Folder folder;
    PictureCache cache;
    cache.setFolder(folder.tmp.path(), folder.names);
    cache.picture(0, 100);
    cache.waitUntilIdle();
    ASSERT_TRUE(cache.ready(1, 100));
    fs::remove(folder.tmp / "b.jpg");
    writeTextFile(folder.tmp / "c.jpg", "not a picture");
    for (const int index : {1, 2}) {
        try {
            cache.picture(index, 100);
            ADD_FAILURE() << "image " << index << " gave a picture";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(folder.names[static_cast<std::size_t>(index)]), std::string::npos)
                << error.what();
        }
    }
    // The others still work, and so does the image once its file is back.
    EXPECT_EQ(cache.picture(3, 100).imageSize, folder.sizes[3]);
    writeBytes(folder.tmp / "b.jpg", jpegBytes(markedPicture(320, 240, 0, 0)));
    EXPECT_EQ(cache.picture(1, 100).imageSize, (ImageSize{320, 240}));
    EXPECT_THROW(cache.picture(4, 100), std::out_of_range);
    EXPECT_THROW(cache.picture(-1, 100), std::out_of_range);
}

TEST(PictureCache, StopsWhileTheWorkerIsBusy)
{
    TempDir tmp;
    const std::vector<std::string> names = writeGeneratedJpegs(tmp.path(), 3, 1600, 1200);
    for (int round = 0; round < 3; ++round) {
        PictureCache cache;
        cache.setFolder(tmp.path(), names);
        EXPECT_EQ(cache.picture(1, 100).imageSize, (ImageSize{1600, 1200}));
    }  // each cache ends with its worker decoding a neighbour
    PictureCache empty;  // and one that never had a folder
    EXPECT_THROW(empty.picture(0, 100), std::out_of_range);
}

// A request never decodes on the caller's thread: what is not kept comes from the worker, which
// says so through the listener, and is then exactly the picture picture() gives.
TEST(PictureCache, ARequestTakesThePictureFromTheWorker)
{
    Folder folder;
    PictureCache cache;
    std::atomic<bool> told = false;
    cache.setListener([&] { told = true; });
    cache.setFolder(folder.tmp.path(), folder.names);
    const std::optional<DrawnPicture> first = cache.request(1, 100);
    if (first) {
        // Only a preview can be there this soon: the codec's smallest scale of the whole image.
        EXPECT_TRUE(first->preview);
        EXPECT_EQ(first->imageSize, folder.sizes[1]);
        EXPECT_EQ((ImageSize{first->picture->width(), first->picture->height()}), (ImageSize{40, 30}));
    }
    cache.waitUntilIdle();
    EXPECT_TRUE(told);
    const std::optional<DrawnPicture> kept = cache.request(1, 100);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->preview);
    EXPECT_EQ(wholeOf(*kept->picture).pixels, folder.fullDecode(1).pixels);
    // The neighbours were prepared after it, as for picture().
    EXPECT_TRUE(cache.ready(0, 100));
    EXPECT_TRUE(cache.ready(2, 100));
}

// Keys pressed faster than pictures decode: the worker ends on the image reached, whatever it was on.
TEST(PictureCache, RequestsFollowTheLastImageAsked)
{
    TempDir tmp;
    const std::vector<std::string> names = writeGeneratedJpegs(tmp.path(), 8, 1600, 1200);
    PictureCache cache;
    cache.setFolder(tmp.path(), names);
    for (int index = 0; index < 8; ++index)
        cache.request(index, 50);
    cache.waitUntilIdle();
    const std::optional<DrawnPicture> last = cache.request(7, 50);
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->preview);
    EXPECT_EQ((ImageSize{last->picture->width(), last->picture->height()}), (ImageSize{800, 600}));
    EXPECT_TRUE(cache.ready(6, 50));
    EXPECT_FALSE(cache.ready(0, 50)) << "a picture of an image left behind is not kept";
}

// The worker's failure on the image requested is given to the next request of it, naming the file,
// once; asked again, it is tried again.
TEST(PictureCache, TheWorkersFailureIsReportedToTheRequest)
{
    Folder folder;
    writeTextFile(folder.tmp / "c.jpg", "not a picture");
    PictureCache cache;
    cache.setFolder(folder.tmp.path(), folder.names);
    EXPECT_FALSE(cache.request(2, 100));
    cache.waitUntilIdle();
    try {
        cache.request(2, 100);
        ADD_FAILURE() << "a broken file gave a picture";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("c.jpg"), std::string::npos) << error.what();
    }
    writeBytes(folder.tmp / "c.jpg", jpegBytes(markedPicture(360, 200, 0, 0)));
    EXPECT_FALSE(cache.request(2, 100));
    cache.waitUntilIdle();
    const std::optional<DrawnPicture> mended = cache.request(2, 100);
    ASSERT_TRUE(mended);
    EXPECT_EQ(mended->imageSize, (ImageSize{360, 200}));
}

// The picture settled at a zoom under 100 % is the smallest level of the pyramid that covers its
// drawn size, shrunk to it by area averaging: whether it was made by one call or by zoom steps.
TEST(PictureCache, AZoomsPictureIsItsLevelShrunk)
{
    Folder folder;
    const std::vector<uint8_t> bytes = readFileBytes(folder.tmp / folder.names[0]);
    PictureCache stepped;
    stepped.setFolder(folder.tmp.path(), folder.names);
    stepped.picture(0, 50);
    for (const int zoom : {20, 35, 40, 50, 63, 79, 100}) {
        const ImageSize drawn = drawnSizeAt({400, 300}, zoom);
        const ScreenPicture level = decodeLevel(bytes, levelFor({400, 300}, drawn, true));
        const ScreenPicture expected = shrinkPicture(level, drawn.width, drawn.height);
        PictureCache fresh;
        fresh.setFolder(folder.tmp.path(), folder.names);
        EXPECT_EQ(wholeOf(*fresh.picture(0, zoom).picture).pixels, expected.pixels) << zoom << " %";
        stepped.waitUntilIdle();
        EXPECT_EQ(wholeOf(*stepped.picture(0, zoom).picture).pixels, expected.pixels) << zoom << " % by steps";
    }
}

// Once the worker is idle, a zoom step in or out finds its level kept: the request has the picture
// of the new zoom at once, without waiting for a decoding.
TEST(PictureCache, AZoomStepNeedsNoDecoding)
{
    TempDir tmp;
    const std::vector<std::string> names = writeGeneratedJpegs(tmp.path(), 3, 1600, 1200);
    PictureCache cache;
    cache.setFolder(tmp.path(), names);
    cache.picture(1, 50);
    for (const int zoom : {63, 124, 79, 40, 25, 12}) {
        cache.waitUntilIdle();
        const std::optional<DrawnPicture> step = cache.request(1, zoom);
        ASSERT_TRUE(step) << zoom << " %";
        EXPECT_FALSE(step->preview) << zoom << " %";
        EXPECT_DOUBLE_EQ(step->ratio, zoom / 100.0);
        EXPECT_EQ((ImageSize{step->picture->width(), step->picture->height()}), drawnSizeAt({1600, 1200}, zoom));
    }
}

// What is kept stays bounded: the current image keeps the levels next to its zoom's, its
// neighbours only their picture at the zoom.
TEST(PictureCache, KeepsTheLevelsAroundTheZoomOfTheCurrentImageOnly)
{
    Folder folder;
    PictureCache cache;
    cache.setFolder(folder.tmp.path(), folder.names);
    cache.picture(1, 40);  // image 1 is 320 x 240: level 2 (160 x 120) is the zoom's
    cache.waitUntilIdle();
    EXPECT_TRUE(cache.ready(1, 100));  // the level above
    EXPECT_TRUE(cache.ready(1, 25));   // and below
    EXPECT_TRUE(cache.ready(0, 40));
    EXPECT_FALSE(cache.ready(0, 50)) << "a neighbour keeps its picture at the zoom, not its level";
    EXPECT_FALSE(cache.ready(2, 100));

    cache.picture(1, 100);  // level 3: level 2 below is kept, level 1 is let go
    cache.waitUntilIdle();
    EXPECT_TRUE(cache.ready(1, 50));
    EXPECT_FALSE(cache.ready(1, 25));
}
