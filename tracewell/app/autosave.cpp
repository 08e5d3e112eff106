/*
 * Writes snapshots of the annotations to the recovery file on one background thread. save copies
 * the saved fields into queued_ under mutex_, replacing any snapshot not yet taken. run takes the
 * snapshot, writes it without holding the lock, then records any error and signals idle_. queued_,
 * writing_, stopping_ and error_ are only touched under mutex_.
 */
#include "app/autosave.hpp"

#include "app/recovery_file.hpp"
#include "io/file_io.hpp"
#include "model/workspace.hpp"

#include <exception>
#include <utility>

namespace tracewell {

namespace fs = std::filesystem;

// writer_ is declared last, so every member that run uses exists before the thread starts.
AutoSave::AutoSave(fs::path folder) : folder_(std::move(folder)), writer_([this] { run(); }) {}

AutoSave::~AutoSave()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
}

void AutoSave::save(const Workspace& ws)
{
    // Several changes between calls lead to a single write.
    if (!pending_)
        return;
    pending_ = false;
    if (ws.directory.empty() || ws.images.empty())
        return;
    // Only what the file holds is copied; the writer builds the document from the copy.
    auto copy = std::make_shared<Workspace>();
    copy->directory = ws.directory;
    copy->images = ws.images;
    copy->imagesContent = ws.imagesContent;
    copy->pointsImages = ws.pointsImages;
    copy->rectangles = ws.rectangles;
    copy->carriedFiles() = ws.carriedFiles();
    {
        std::lock_guard lock(mutex_);
        queued_ = std::move(copy);  // a newer state replaces one not written yet
    }
    wake_.notify_all();
}

void AutoSave::saveAndWait(const Workspace& ws)
{
    save(ws);
    wait();
}

void AutoSave::wait()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !queued_ && !writing_; });
}

std::optional<std::string> AutoSave::takeError()
{
    std::lock_guard lock(mutex_);
    return std::exchange(error_, std::nullopt);
}

void AutoSave::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return queued_ || stopping_; });
        // When stopping, a queued snapshot is still written first; the thread ends only once
        // nothing is queued.
        if (!queued_)
            return;
        const std::shared_ptr<const Workspace> work = std::exchange(queued_, nullptr);
        writing_ = true;
        // The write happens unlocked so that save can queue a newer state in the meantime;
        // writing_ keeps wait blocked until it is done.
        lock.unlock();
        std::optional<std::string> error;
        try {
            fs::create_directories(folder_);
            writeFileAtomically(recoveryFileFor(folder_, work->directory), recoveryDocument(*work));
        } catch (const std::exception& e) {
            error = e.what();
        }
        lock.lock();
        writing_ = false;
        // A later failure replaces an earlier one not yet taken, while a success leaves a stored
        // error in place.
        if (error)
            error_ = std::move(error);
        idle_.notify_all();
    }
}

}  // namespace tracewell
