#include "io/picture_cache.hpp"

#include "io/drawing_ratio.hpp"
#include "io/file_io.hpp"
#include "io/image_kind.hpp"
#include "io/stored_picture.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace tracewell {

namespace fs = std::filesystem;

PictureCache::PictureCache() : worker_([this] { work(); }) {}

PictureCache::~PictureCache()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void PictureCache::setFolder(const fs::path& folder, const std::vector<std::string>& images)
{
    const std::lock_guard lock(mutex_);
    if (folder == folder_ && images == images_)
        return;
    folder_ = folder;
    images_ = images;
    ++generation_;
    current_.reset();
    entries_.clear();
    pending_.clear();
    done_.notify_all();  // nobody waits any longer for the worker's picture of the former folder
}

DrawnPicture PictureCache::picture(int index, int zoomPercent)
{
    std::unique_lock lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= images_.size())
        throw std::out_of_range("no image " + std::to_string(index) + " in the folder");
    const Request request{index, zoomPercent};
    current_ = request;
    // The worker may be on this very picture: taking it is quicker than decoding it again.
    done_.wait(lock, [&] { return working_ != request || workingGeneration_ != generation_; });

    DrawnPicture drawn;
    if (const Entry* kept = find(request)) {
        drawn = kept->drawn;
    } else {
        const fs::path file = folder_ / images_[static_cast<std::size_t>(index)];
        const std::uint64_t generation = generation_;
        lock.unlock();
        Entry entry = prepare(file, request);
        lock.lock();
        drawn = entry.drawn;
        if (generation != generation_)
            return drawn;  // the folder changed meanwhile: nothing of it is kept
        keep(std::move(entry));
    }

    std::erase_if(entries_, [&](const Entry& e) { return !wanted(e.request); });
    pending_.clear();
    for (const int neighbour : {index + 1, index - 1})
        if (neighbour >= 0 && static_cast<std::size_t>(neighbour) < images_.size())
            pending_.push_back({neighbour, zoomPercent});
    lock.unlock();
    wake_.notify_one();
    return drawn;
}

bool PictureCache::ready(int index, int zoomPercent)
{
    const std::lock_guard lock(mutex_);
    return find({index, zoomPercent}) != nullptr;
}

void PictureCache::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_.empty() && !working_; });
}

std::optional<PictureCache::FileStamp> PictureCache::stampOf(const fs::path& file)
{
    std::error_code error;
    const auto modified = fs::last_write_time(file, error);
    if (error)
        return std::nullopt;
    const auto size = fs::file_size(file, error);
    if (error)
        return std::nullopt;
    return FileStamp{modified, size};
}

PictureCache::Entry PictureCache::prepare(const fs::path& file, Request request)
{
    // Stamped before reading: a file rewritten in between looks changed next time, never the reverse.
    const std::optional<FileStamp> stamp = stampOf(file);
    const std::vector<uint8_t> bytes = readFileBytes(file);  // its message names the file
    try {
        const bool jpeg = imageKindOfBytes(bytes.data(), bytes.size()) == ImageKind::Jpeg;
        // The other kinds have no scaled decoding: decoded whole, they give their size themselves.
        std::optional<ScreenPicture> whole;
        if (!jpeg)
            whole = decodeStoredForScreen(bytes);
        const ImageSize size = jpeg ? jpegSize(bytes) : ImageSize{whole->width, whole->height};
        const double ratio = drawingRatio(request.zoomPercent, size.width, size.height);
        ImageSize drawnSize = size;
        if (ratio < 1)
            drawnSize = {std::max(1, drawnLength(size.width, ratio)), std::max(1, drawnLength(size.height, ratio))};
        ScreenPicture decoded = jpeg ? decodeJpegForScreen(bytes, drawnSize) : std::move(*whole);
        if (decoded.width != drawnSize.width || decoded.height != drawnSize.height)
            decoded = shrinkPicture(decoded, drawnSize.width, drawnSize.height);
        return {request, stamp.value_or(FileStamp{}),
                {size, ratio, std::make_shared<const ScreenPicture>(std::move(decoded))}};
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("\"" + file.string() + "\" is not a readable image: " + error.what());
    }
}

const PictureCache::Entry* PictureCache::find(Request request)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.request == request; });
    if (it == entries_.end())
        return nullptr;
    if (stampOf(folder_ / images_[static_cast<std::size_t>(request.index)]) != it->stamp) {
        entries_.erase(it);
        return nullptr;
    }
    return &*it;
}

bool PictureCache::wanted(Request request) const
{
    return current_ && request.zoomPercent == current_->zoomPercent && std::abs(request.index - current_->index) <= 1;
}

void PictureCache::keep(Entry entry)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.request == entry.request; });
    entries_.push_back(std::move(entry));
}

void PictureCache::work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        if (stopping_)
            return;
        const Request request = pending_.front();
        pending_.pop_front();
        if (find(request) != nullptr) {
            done_.notify_all();
            continue;
        }
        working_ = request;
        workingGeneration_ = generation_;
        const fs::path file = folder_ / images_[static_cast<std::size_t>(request.index)];
        lock.unlock();
        std::optional<Entry> entry;
        try {
            entry = prepare(file, request);
        } catch (const std::exception&) {
            // Not kept: the failure is reported when the image becomes current and is decoded then.
        }
        lock.lock();
        if (entry && workingGeneration_ == generation_ && wanted(request))
            keep(std::move(*entry));
        working_.reset();
        done_.notify_all();
    }
}

}  // namespace tracewell
