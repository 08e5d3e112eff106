#include "io/picture_cache.hpp"

#include "io/drawing_ratio.hpp"
#include "io/file_io.hpp"
#include "io/image_kind.hpp"
#include "io/stored_picture.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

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
    failed_.reset();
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
    plan(request, false);
    lock.unlock();
    wake_.notify_one();
    return drawn;
}

std::optional<DrawnPicture> PictureCache::request(int index, int zoomPercent)
{
    std::unique_lock lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= images_.size())
        throw std::out_of_range("no image " + std::to_string(index) + " in the folder");
    const Request request{index, zoomPercent};
    if (current_ != request)
        requestedAt_ = std::chrono::steady_clock::now();
    current_ = request;
    if (failed_) {
        const Failure failure = *std::exchange(failed_, std::nullopt);
        if (failure.request == request)
            throw std::runtime_error(failure.message);
    }
    std::optional<DrawnPicture> drawn;
    if (const Entry* kept = find(request))
        drawn = kept->drawn;
    else if (const Entry* preview = find({index, 0}))
        drawn = preview->drawn;
    std::erase_if(entries_, [&](const Entry& e) { return !wanted(e.request); });
    // At a small zoom the codec decodes the picture at its smallest scale anyway.
    constexpr int previewAbove = 12;
    const bool jpeg = imageKindOfName(images_[static_cast<std::size_t>(index)]) == ImageKind::Jpeg;
    plan(request, !drawn && jpeg && zoomPercent > previewAbove);
    lock.unlock();
    wake_.notify_one();
    return drawn;
}

void PictureCache::setListener(std::function<void()> listener)
{
    const std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void PictureCache::plan(Request current, bool withPreview)
{
    pending_.clear();
    const auto add = [&](Request r) {
        if (r.index >= 0 && static_cast<std::size_t>(r.index) < images_.size() && working_ != r && find(r) == nullptr)
            pending_.push_back(r);
    };
    if (withPreview)
        add({current.index, 0});
    add(current);
    for (const int neighbour : {current.index + 1, current.index - 1})
        add({neighbour, current.zoomPercent});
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
        if (request.zoomPercent == 0) {
            // A preview: the codec's smallest scale, a sixty-fourth of the pixels.
            return {request, stamp.value_or(FileStamp{}),
                    {jpegSize(bytes), 0, std::make_shared<const ScreenPicture>(decodeJpegForScreen(bytes, {1, 1})), true}};
        }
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
    if (!current_)
        return false;
    if (request.zoomPercent == 0)
        return request.index == current_->index;
    return request.zoomPercent == current_->zoomPercent && std::abs(request.index - current_->index) <= 1;
}

void PictureCache::keep(Entry entry)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.request == entry.request; });
    entries_.push_back(std::move(entry));
}

bool PictureCache::holdsBack(Request request, std::unique_lock<std::mutex>& lock)
{
    // While keys (or wheel notches) still arrive, the image reached changes faster than even its
    // preview decodes: its pictures wait until it stays a moment, and no work is spent on the
    // images passed on the way.
    constexpr std::chrono::milliseconds settle{60};
    const bool forCurrent = current_ && request.index == current_->index &&
                            (request.zoomPercent == 0 || request.zoomPercent == current_->zoomPercent);
    if (!forCurrent)
        return false;
    const auto until = requestedAt_ + settle;
    if (std::chrono::steady_clock::now() >= until)
        return false;
    wake_.wait_until(lock, until, [&] { return stopping_ || pending_.empty() || pending_.front() != request; });
    return true;
}

void PictureCache::work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        if (stopping_)
            return;
        const Request request = pending_.front();
        if (holdsBack(request, lock))
            continue;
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
        std::string failure;
        try {
            entry = prepare(file, request);
        } catch (const std::exception& e) {
            // A neighbour's failure is reported when it becomes current and is decoded then.
            failure = e.what();
        }
        lock.lock();
        const bool sameFolder = workingGeneration_ == generation_;
        if (entry && sameFolder && wanted(request))
            keep(std::move(*entry));
        if (!entry && sameFolder && current_ == request)
            failed_ = Failure{request, failure};
        working_.reset();
        done_.notify_all();
        if (sameFolder && current_ && current_->index == request.index && listener_) {
            const std::function<void()> listener = listener_;
            lock.unlock();
            listener();
            lock.lock();
        }
    }
}

}  // namespace tracewell
