#pragma once
// A decoded picture at the size the canvas draws it. When that is smaller than the picture, the
// result is made tile by tile when asked (AreaShrink), by whichever thread asks first, so a zoom
// step makes only what the window shows before it paints, and a worker the rest.

#include "io/area_shrink.hpp"
#include "io/screen_picture.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace tracewell {

class ScaledPicture {
public:
    // The picture as it is: every pixel is there.
    explicit ScaledPicture(std::shared_ptr<const ScreenPicture> picture);
    // The picture shrunk to width x height (within its size): nothing is made yet. Throws
    // std::invalid_argument like AreaShrink.
    ScaledPicture(std::shared_ptr<const ScreenPicture> source, int width, int height);
    ScaledPicture(const ScaledPicture&) = delete;
    ScaledPicture& operator=(const ScaledPicture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows of `width` words; only the areas made may be read.
    const uint32_t* pixels() const { return pixels_; }

    // Makes the tiles over `area` that are not made yet, and waits for those another thread is
    // making. Any thread may call it, at the same time as others.
    void make(PixelArea area) const;
    void makeAll() const { make({0, 0, width_, height_}); }
    bool made(PixelArea area) const;
    bool complete() const { return tilesLeft_.load(std::memory_order_acquire) == 0; }

private:
    enum class Tile : uint8_t { waiting, making, made };
    PixelArea tileArea(int column, int row) const;
    void makeTile(int column, int row) const;

    int width_;
    int height_;
    std::shared_ptr<const ScreenPicture> whole_;  // the picture as it is, when nothing is to be made
    std::optional<AreaShrink> shrink_;
    std::unique_ptr<uint32_t[]> made_;  // the shrunk picture: only its tiles marked made are written
    const uint32_t* pixels_;
    int columns_ = 0;
    int rows_ = 0;
    std::unique_ptr<std::atomic<Tile>[]> tiles_;
    mutable std::atomic<int> tilesLeft_{0};
    // The source, let go once every tile is made: the shrunk picture no longer needs it.
    mutable std::mutex sourceMutex_;
    mutable std::shared_ptr<const ScreenPicture> source_;
};

}  // namespace tracewell
