/*
 * Holds a picture at the size the canvas draws it: either the decoded picture itself, or a buffer
 * that AreaShrink fills one 128-pixel tile at a time on demand. Each tile goes from waiting to
 * making to made in its own atomic. The first thread to claim a tile renders it and the others
 * wait for it. tilesLeft_ counts the tiles not made yet, and at zero the source is let go.
 */
#include "io/scaled_picture.hpp"

#include "io/huge_pages.hpp"

#include <algorithm>
#include <utility>

namespace tracewell {

namespace {

// Small enough that the window never waits long for a tile another thread is making, large
// enough that the rows two tiles share cost little.
constexpr int tileSide = 128;

}  // namespace

// With no tiles and tilesLeft_ at 0, complete() is true at once, so make and made return early.
// pixels_ points into the picture that whole_ keeps alive.
ScaledPicture::ScaledPicture(std::shared_ptr<const ScreenPicture> picture)
    : width_(picture->width), height_(picture->height), whole_(std::move(picture)), pixels_(whole_->pixels.data())
{
}

// Members are set in declaration order and source is moved only in the last initializer, so
// shrink_ reads its size first. Tiles start waiting. A width of 300 gives (300+127)/128 = 3
// columns.
ScaledPicture::ScaledPicture(std::shared_ptr<const ScreenPicture> source, int width, int height)
    : width_(width),
      height_(height),
      shrink_(std::in_place, source->width, source->height, width, height),
      // Not cleared: a tile is written whole before it is read, and untouched pages cost nothing.
      made_(std::make_unique_for_overwrite<uint32_t[]>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))),
      pixels_(made_.get()),
      columns_((width + tileSide - 1) / tileSide),
      rows_((height + tileSide - 1) / tileSide),
      tiles_(std::make_unique<std::atomic<Tile>[]>(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_))),
      tilesLeft_(columns_ * rows_),
      source_(std::move(source))
{
    preferHugePages(made_.get(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(uint32_t));
}

// The last column or row stops at the edge: at width 300, column 2 spans 256 to 300.
PixelArea ScaledPicture::tileArea(int column, int row) const
{
    return {column * tileSide, row * tileSide, std::min(width_, (column + 1) * tileSide),
            std::min(height_, (row + 1) * tileSide)};
}

void ScaledPicture::make(PixelArea area) const
{
    if (whole_ || complete() || area.empty())
        return;
    const int firstColumn = std::max(0, area.left / tileSide);
    const int firstRow = std::max(0, area.top / tileSide);
    // Right and bottom are exclusive, hence the -1. The range is clamped to the grid.
    const int lastColumn = std::min(columns_ - 1, (area.right - 1) / tileSide);
    const int lastRow = std::min(rows_ - 1, (area.bottom - 1) / tileSide);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            makeTile(column, row);
}

void ScaledPicture::makeTile(int column, int row) const
{
    std::atomic<Tile>& tile = tiles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
    Tile state = Tile::waiting;
    // On failure, compare_exchange loads the current state into state: made returns at once, and
    // making waits for the maker's store and notify.
    if (!tile.compare_exchange_strong(state, Tile::making, std::memory_order_acquire)) {
        // Made already, or being made by another thread: a tile takes a millisecond or so.
        while (state == Tile::making) {
            tile.wait(Tile::making, std::memory_order_acquire);
            state = tile.load(std::memory_order_acquire);
        }
        return;
    }
    // The copy is taken under the lock because the last tile's maker resets source_. A thread
    // reaches here only after claiming a waiting tile, so tilesLeft_ is above zero and source_ is
    // still set.
    std::shared_ptr<const ScreenPicture> source;
    {
        const std::lock_guard lock(sourceMutex_);
        source = source_;
    }
    shrink_->render(*source, tileArea(column, row), made_.get(), width_);
    // The release after render makes the tile's pixels visible to any acquire load that sees made.
    tile.store(Tile::made, std::memory_order_release);
    tile.notify_all();
    if (tilesLeft_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        const std::lock_guard lock(sourceMutex_);
        source_.reset();
    }
}

bool ScaledPicture::made(PixelArea area) const
{
    if (whole_ || complete() || area.empty())
        return true;
    const int lastColumn = std::min(columns_ - 1, (area.right - 1) / tileSide);
    const int lastRow = std::min(rows_ - 1, (area.bottom - 1) / tileSide);
    for (int row = std::max(0, area.top / tileSide); row <= lastRow; ++row)
        for (int column = std::max(0, area.left / tileSide); column <= lastColumn; ++column)
            if (tiles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)]
                    .load(std::memory_order_acquire) != Tile::made)
                return false;
    return true;
}

}  // namespace tracewell
