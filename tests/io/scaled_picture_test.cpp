#include "io/scaled_picture.hpp"

#include "io/area_shrink.hpp"

#include <gtest/gtest.h>

#include <thread>

using namespace tracewell;

namespace {

std::shared_ptr<const ScreenPicture> gradient(int width, int height)
{
    auto p = std::make_shared<ScreenPicture>(ScreenPicture{width, height, {}});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p->pixels.push_back(0xFF000000u | static_cast<uint32_t>(x % 256) << 16 | static_cast<uint32_t>(y % 256) << 8 |
                                static_cast<uint32_t>((x + y) % 256));
    return p;
}

std::vector<uint32_t> pixelsOf(const ScaledPicture& picture)
{
    return {picture.pixels(), picture.pixels() + static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height())};
}

}  // namespace

TEST(ScaledPicture, AsLargeAsItsPictureItIsThePictureItself)
{
    const auto source = gradient(30, 20);
    const ScaledPicture same(source);
    EXPECT_EQ(same.pixels(), source->pixels.data());
    EXPECT_TRUE(same.complete());
    EXPECT_TRUE(same.made({0, 0, 30, 20}));
}

// Tiles are made where they are asked for, and only there.
TEST(ScaledPicture, MakesTheTilesAskedFor)
{
    const ScaledPicture picture(gradient(1000, 700), 600, 420);
    EXPECT_FALSE(picture.made({0, 0, 1, 1}));
    picture.make({300, 200, 310, 205});
    EXPECT_TRUE(picture.made({300, 200, 310, 205}));
    EXPECT_FALSE(picture.made({0, 0, 600, 420}));
    EXPECT_FALSE(picture.complete());
    picture.makeAll();
    EXPECT_TRUE(picture.complete());
}

// Two threads making overlapping areas at once (the window what it shows, the worker the rest):
// every tile is made once and whole, and the result is the shrunk picture; then the source is let go.
TEST(ScaledPicture, ThreadsMakingAtOnceGiveTheShrunkPicture)
{
    for (int round = 0; round < 5; ++round) {
        auto source = gradient(2100, 1300);
        const std::weak_ptr<const ScreenPicture> watch = source;
        const std::vector<uint32_t> expected = shrinkPicture(*source, 1500, 1000).pixels;
        const ScaledPicture picture(std::move(source), 1500, 1000);
        std::thread down([&] {
            for (int top = 0; top < 1000; top += 50)
                picture.make({0, top, 1500, top + 50});
        });
        for (int top = 950; top >= 0; top -= 70)
            picture.make({200, top, 1300, top + 70});
        picture.makeAll();
        down.join();
        EXPECT_TRUE(picture.complete());
        EXPECT_EQ(pixelsOf(picture), expected);
        EXPECT_TRUE(watch.expired()) << "the source is still held";
    }
}
