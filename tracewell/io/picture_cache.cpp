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

namespace {

// Requests of another image or zoom closer together than this are keys (or wheel notches) still
// arriving; a request after a longer pause is worked on at once.
constexpr std::chrono::milliseconds settle{60};

// Zoom steps come a few hundred milliseconds apart: the neighbours' pictures at a zoom wait until
// it stays that long, rather than be decoded again at every step.
constexpr std::chrono::milliseconds zoomStays{400};

// At a small zoom the picture's own level is hardly larger than the preview.
constexpr int previewAbove = 12;

// The rows of tiles the worker makes before it looks whether the window wants something else.
constexpr int restBand = 256;

}  // namespace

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
    for (Kept& kept : kept_)
        letGo(kept);
    kept_.clear();
    pending_.clear();
    failed_.reset();
    done_.notify_all();  // nobody waits any longer for the worker's picture of the former folder
}

DrawnPicture PictureCache::picture(int index, int zoomPercent)
{
    std::unique_lock lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= images_.size())
        throw std::out_of_range("no image " + std::to_string(index) + " in the folder");
    zooming_ = current_ && current_->index == index && current_->zoomPercent != zoomPercent;
    current_ = Current{index, zoomPercent};
    // The worker may be decoding this very picture: taking it is quicker than decoding it again.
    done_.wait(lock, [&] {
        return !working_ || working_->index != index || working_->zoomPercent != zoomPercent ||
               (working_->want != Want::picture && working_->want != Want::level) || workingGeneration_ != generation_;
    });

    std::optional<DrawnPicture> drawn;
    if (Kept* kept = find(index))
        drawn = drawnFrom(*kept, zoomPercent);
    if (!drawn) {
        const fs::path file = fileOf(index);
        const std::uint64_t generation = generation_;
        lock.unlock();
        Decoded decoded = *decode(file, {index, zoomPercent, Want::picture});
        lock.lock();
        if (generation != generation_) {
            // The folder changed meanwhile: nothing of it is kept.
            Kept alone{index, decoded.stamp, decoded.imageSize, decoded.scalable, {}, 0, {}};
            alone.levels[static_cast<std::size_t>(decoded.level)] = decoded.picture;
            drawn = drawnFrom(alone, zoomPercent);
            lock.unlock();
            drawn->picture->makeAll();
            return *drawn;
        }
        drawn = drawnFrom(keep(index, std::move(decoded)), zoomPercent);
    }
    trim();
    plan(false);
    lock.unlock();
    wake_.notify_one();
    drawn->picture->makeAll();
    return *drawn;
}

std::optional<DrawnPicture> PictureCache::request(int index, int zoomPercent)
{
    std::unique_lock lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= images_.size())
        throw std::out_of_range("no image " + std::to_string(index) + " in the folder");
    const Current request{index, zoomPercent};
    if (current_ != request) {
        const auto now = std::chrono::steady_clock::now();
        inBurst_ = now - requestedAt_ < settle;
        requestedAt_ = now;
        zooming_ = current_ && current_->index == index;
    }
    current_ = request;
    if (failed_) {
        const Failure failure = *std::exchange(failed_, std::nullopt);
        if (failure.request == request)
            throw std::runtime_error(failure.message);
    }
    std::optional<DrawnPicture> drawn;
    Kept* kept = find(index);
    if (kept != nullptr)
        drawn = drawnFrom(*kept, zoomPercent);
    if (!drawn && kept != nullptr && kept->levels[0])
        drawn = DrawnPicture{kept->imageSize, 0, std::make_shared<const ScaledPicture>(kept->levels[0]), true};
    trim();
    const bool jpeg = imageKindOfName(images_[static_cast<std::size_t>(index)]) == ImageKind::Jpeg;
    plan(!drawn && jpeg && zoomPercent > previewAbove);
    lock.unlock();
    wake_.notify_one();
    return drawn;
}

void PictureCache::setListener(std::function<void()> listener)
{
    const std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

bool PictureCache::ready(int index, int zoomPercent)
{
    const std::lock_guard lock(mutex_);
    const Kept* kept = find(index);
    return kept != nullptr && drawable(*kept, zoomPercent);
}

void PictureCache::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_.empty() && !working_ && letGo_.empty(); });
}

fs::path PictureCache::fileOf(int index) const
{
    return folder_ / images_[static_cast<std::size_t>(index)];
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

int PictureCache::levelWanted(ImageSize imageSize, bool scalable, Job job)
{
    const int own = levelFor(imageSize, drawnSizeAt(imageSize, job.zoomPercent), scalable);
    int level = own;
    switch (job.want) {
    case Want::preview: level = 0; break;
    case Want::above: level = own + 1; break;
    case Want::below: level = own - 1; break;
    case Want::picture:
    case Want::level:
    case Want::rest: break;
    }
    if (level < 0 || level > wholeLevel || (!scalable && level != wholeLevel))
        return -1;
    return level;
}

std::optional<PictureCache::Decoded> PictureCache::decode(const fs::path& file, Job job)
{
    // Stamped before reading: a file rewritten in between looks changed next time, never the reverse.
    const std::optional<FileStamp> stamp = stampOf(file);
    const std::vector<uint8_t> bytes = readFileBytes(file);  // its message names the file
    try {
        const bool jpeg = imageKindOfBytes(bytes.data(), bytes.size()) == ImageKind::Jpeg;
        if (!jpeg && job.want != Want::picture && job.want != Want::level)
            return std::nullopt;  // only a JPEG has reduced levels
        // The other kinds have no reduced levels: decoded whole, they give their size themselves.
        std::optional<ScreenPicture> whole;
        if (!jpeg)
            whole = decodeStoredForScreen(bytes);
        const ImageSize size = jpeg ? jpegSize(bytes) : ImageSize{whole->width, whole->height};
        const int level = levelWanted(size, jpeg, job);
        if (level < 0)
            return std::nullopt;
        ScreenPicture picture = jpeg ? decodeLevel(bytes, level) : std::move(*whole);
        return Decoded{stamp.value_or(FileStamp{}), size, jpeg, level,
                       std::make_shared<const ScreenPicture>(std::move(picture))};
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("\"" + file.string() + "\" is not a readable image: " + error.what());
    }
}

PictureCache::Kept* PictureCache::find(int index)
{
    const auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.index == index; });
    if (it == kept_.end())
        return nullptr;
    if (stampOf(fileOf(index)) != it->stamp) {
        letGo(*it);
        kept_.erase(it);
        return nullptr;
    }
    return &*it;
}

bool PictureCache::drawable(const Kept& kept, int zoomPercent)
{
    if (kept.drawn && kept.drawnZoom == zoomPercent)
        return true;
    const int level = levelWanted(kept.imageSize, kept.scalable, {kept.index, zoomPercent, Want::picture});
    return kept.levels[static_cast<std::size_t>(level)] != nullptr;
}

std::optional<DrawnPicture> PictureCache::drawnFrom(Kept& kept, int zoomPercent)
{
    const double ratio = drawingRatio(zoomPercent, kept.imageSize.width, kept.imageSize.height);
    if (kept.drawn && kept.drawnZoom == zoomPercent)
        return DrawnPicture{kept.imageSize, ratio, kept.drawn, false};
    const int level = levelWanted(kept.imageSize, kept.scalable, {kept.index, zoomPercent, Want::picture});
    const std::shared_ptr<const ScreenPicture>& source = kept.levels[static_cast<std::size_t>(level)];
    if (!source)
        return std::nullopt;
    const ImageSize drawn = drawnSizeAt(kept.imageSize, zoomPercent);
    // Only the size is set here: the tiles are made by whoever first needs them.
    kept.drawn = drawn.width < source->width || drawn.height < source->height
                     ? std::make_shared<const ScaledPicture>(source, std::min(drawn.width, source->width),
                                                             std::min(drawn.height, source->height))
                     : std::make_shared<const ScaledPicture>(source);
    kept.drawnZoom = zoomPercent;
    return DrawnPicture{kept.imageSize, ratio, kept.drawn, false};
}

PictureCache::Kept& PictureCache::keep(int index, Decoded decoded)
{
    auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.index == index; });
    if (it != kept_.end() && it->stamp != decoded.stamp) {
        letGo(*it);
        kept_.erase(it);
        it = kept_.end();
    }
    if (it == kept_.end()) {
        kept_.push_back({index, decoded.stamp, decoded.imageSize, decoded.scalable, {}, 0, {}});
        it = kept_.end() - 1;
    }
    it->levels[static_cast<std::size_t>(decoded.level)] = std::move(decoded.picture);
    return *it;
}

void PictureCache::letGo(std::shared_ptr<const void> picture)
{
    if (!picture)
        return;
    letGo_.push_back(std::move(picture));
    wake_.notify_one();
}

void PictureCache::letGo(Kept& kept)
{
    for (std::shared_ptr<const ScreenPicture>& level : kept.levels)
        letGo(std::exchange(level, nullptr));
    letGo(std::exchange(kept.drawn, nullptr));
}

void PictureCache::trim()
{
    if (!current_) {
        for (Kept& kept : kept_)
            letGo(kept);
        kept_.clear();
        return;
    }
    const Current current = *current_;
    std::erase_if(kept_, [&](Kept& k) {
        if (std::abs(k.index - current.index) <= 1)
            return false;
        letGo(k);
        return true;
    });
    for (Kept& kept : kept_) {
        if (kept.drawn && kept.drawnZoom != current.zoomPercent)
            letGo(std::exchange(kept.drawn, nullptr));
        const int own = levelWanted(kept.imageSize, kept.scalable, {kept.index, current.zoomPercent, Want::picture});
        const bool finished = kept.drawn && kept.drawn->complete();
        for (int level = 0; level < pictureLevels; ++level) {
            // The current image: its preview and the levels a zoom step may want. A neighbour: its
            // level until its picture is made (a picture as large as its level holds it anyway).
            const bool wanted = kept.index == current.index ? level == 0 || std::abs(level - own) <= 1
                                                            : level == own && !finished;
            if (!wanted)
                letGo(std::exchange(kept.levels[static_cast<std::size_t>(level)], nullptr));
        }
    }
}

void PictureCache::plan(bool withPreview)
{
    ++plans_;
    pending_.clear();
    const Current current = *current_;
    const auto add = [&](Job job) {
        if (job.index >= 0 && static_cast<std::size_t>(job.index) < images_.size() && working_ != job && !done(job))
            pending_.push_back(job);
    };
    const auto neighbours = [&] {
        for (const int neighbour : {current.index + 1, current.index - 1})
            add({neighbour, current.zoomPercent, Want::picture});
    };
    const auto around = [&] {
        for (const Want want : {Want::level, Want::above, Want::below})
            add({current.index, current.zoomPercent, want});
    };
    if (withPreview)
        add({current.index, current.zoomPercent, Want::preview});
    add({current.index, current.zoomPercent, Want::picture});
    // Zooming, the next step is likelier a zoom; paging, the next image.
    if (zooming_) {
        around();
        add({current.index, current.zoomPercent, Want::rest});
        neighbours();
    } else {
        neighbours();
        add({current.index, current.zoomPercent, Want::rest});
        around();
    }
}

bool PictureCache::done(Job job)
{
    const Kept* kept = find(job.index);
    if (kept == nullptr)
        return job.want == Want::rest;  // the picture is made first
    const bool isCurrent = current_ && current_->index == job.index;
    switch (job.want) {
    case Want::preview: return !kept->scalable || kept->levels[0] || drawable(*kept, job.zoomPercent);
    case Want::picture:
        if (isCurrent)
            return drawable(*kept, job.zoomPercent);
        return kept->drawn && kept->drawnZoom == job.zoomPercent && kept->drawn->complete();
    case Want::level:
    case Want::above:
    case Want::below: {
        const int level = levelWanted(kept->imageSize, kept->scalable, job);
        return level < 0 || kept->levels[static_cast<std::size_t>(level)] != nullptr;
    }
    case Want::rest: return !(kept->drawn && kept->drawnZoom == job.zoomPercent && !kept->drawn->complete());
    }
    return true;
}

bool PictureCache::holdsBack(Job job, std::unique_lock<std::mutex>& lock)
{
    // While keys (or wheel notches) still arrive, the image or zoom reached changes faster than
    // even a preview decodes: its pictures wait until it stays a moment, and no work is spent on
    // those passed on the way. A single key is served at once. The rest waits a moment after any
    // request, so that it does not take the processor from the window painting what it got.
    if (!current_)
        return false;
    const bool own = job.index == current_->index && (job.want == Want::preview || job.want == Want::picture);
    if (own && !inBurst_)
        return false;
    const bool neighbour = job.index != current_->index;
    const auto until = requestedAt_ + (neighbour && zooming_ ? zoomStays : settle);
    if (std::chrono::steady_clock::now() >= until)
        return false;
    wake_.wait_until(lock, until, [&] { return stopping_ || pending_.empty() || pending_.front() != job; });
    return true;
}

void PictureCache::work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !pending_.empty() || !letGo_.empty(); });
        if (stopping_)
            return;
        if (!letGo_.empty()) {
            std::vector<std::shared_ptr<const void>> pictures = std::move(letGo_);
            letGo_.clear();
            lock.unlock();
            pictures.clear();
            lock.lock();
            done_.notify_all();
            continue;
        }
        const Job job = pending_.front();
        if (holdsBack(job, lock))
            continue;
        pending_.pop_front();
        if (!done(job))
            runJob(job, lock);
        done_.notify_all();
    }
}

void PictureCache::runJob(Job job, std::unique_lock<std::mutex>& lock)
{
    working_ = job;
    workingGeneration_ = generation_;
    const std::uint64_t generation = generation_;
    if (job.want == Want::rest) {
        // Band by band, so that a new request does not wait for the whole picture.
        Kept* kept = find(job.index);
        const std::optional<DrawnPicture> drawn = kept != nullptr ? drawnFrom(*kept, job.zoomPercent) : std::nullopt;
        const std::uint64_t plan = plans_;
        for (int top = 0; drawn && top < drawn->picture->height() && plans_ == plan && !stopping_; top += restBand) {
            lock.unlock();
            drawn->picture->make({0, top, drawn->picture->width(), top + restBand});
            lock.lock();
        }
        working_.reset();
        return;
    }

    const fs::path file = fileOf(job.index);
    lock.unlock();
    std::optional<Decoded> decoded;
    std::string failure;
    try {
        decoded = decode(file, job);
    } catch (const std::exception& e) {
        // A neighbour's failure is reported when it becomes current and is decoded then.
        failure = e.what();
    }
    lock.lock();
    const bool sameFolder = generation == generation_;
    const bool wanted = current_ && std::abs(job.index - current_->index) <= 1;
    const bool kept = decoded && sameFolder && wanted;
    if (kept) {
        Kept& entry = keep(job.index, std::move(*decoded));
        // A neighbour's picture is made whole now, so that a switch to it only paints.
        const bool neighbour = job.want == Want::picture && job.index != current_->index;
        const std::optional<DrawnPicture> drawn =
            neighbour && job.zoomPercent == current_->zoomPercent ? drawnFrom(entry, job.zoomPercent) : std::nullopt;
        if (drawn) {
            lock.unlock();
            drawn->picture->makeAll();
            lock.lock();
        }
        trim();
    }
    const bool failed = !failure.empty() && sameFolder && current_ == Current{job.index, job.zoomPercent} &&
                        job.want == Want::picture;
    if (failed)
        failed_ = Failure{*current_, failure};
    working_.reset();
    // The window is told what changes its picture: not the levels a later zoom step may want.
    const bool told = (kept || failed) && (job.want == Want::preview || job.want == Want::picture);
    if (told && generation == generation_ && current_ && current_->index == job.index && listener_) {
        const std::function<void()> listener = listener_;
        lock.unlock();
        listener();
        lock.lock();
    }
}

}  // namespace tracewell
