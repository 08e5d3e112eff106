/*
 * Runs prepareListedImage over a folder's listed files on a worker thread started by the
 * constructor. After each file it updates state_ under mutex_ and wakes waiters through
 * progressed_. Readers get copies of the state. stop() sets stopping_ and joins, so destruction
 * waits for the file under way.
 */
#include "io/folder_check.hpp"

#include "io/image_folder.hpp"

#include <algorithm>
#include <exception>
#include <utility>

namespace tracewell {

FolderCheck::FolderCheck(std::filesystem::path folder, std::vector<std::string> names, std::size_t from,
                         int64_t largestPixels, std::vector<std::string> leftOutBefore)
    : folder_(std::move(folder)), names_(std::move(names)), largestPixels_(largestPixels), leftOutBefore_(std::move(leftOutBefore)), state_{std::min(from, names_.size()), names_.size(), {}, false},
      worker_([this] { run(); })
{
}

FolderCheck::~FolderCheck()
{
    stop();
}

FolderCheck::State FolderCheck::state() const
{
    const std::lock_guard lock(mutex_);
    return state_;
}

FolderCheck::State FolderCheck::waitFor(std::size_t kept, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    // On timeout the state is returned as it is, possibly unchanged.
    progressed_.wait_for(lock, timeout, [&] { return state_.passed() > kept || state_.ended(); });
    return state_;
}

FolderCheck::State FolderCheck::waitUntilEnded() const
{
    std::unique_lock lock(mutex_);
    progressed_.wait(lock, [&] { return state_.ended(); });
    return state_;
}

void FolderCheck::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // After the first join joinable() is false, so a later stop, such as the destructor's, only
    // sets the flag.
    if (worker_.joinable())
        worker_.join();
}

std::vector<std::string> FolderCheck::leftOut(const State& state) const
{
    std::vector<std::string> lines = leftOutBefore_;
    for (const Failure& failure : state.skipped)
        lines.push_back(failure.message);
    return lines;
}

void FolderCheck::run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_ && state_.checked < names_.size()) {
        const std::size_t index = state_.checked;
        // The lock is released during the file's check, so state() and the waiters are not held up
        // by file work.
        lock.unlock();
        std::optional<Failure> failure = checkListedImage(folder_, names_, index, largestPixels_);
        lock.lock();
        if (failure)
            state_.skipped.push_back(std::move(*failure));
        ++state_.checked;
        progressed_.notify_all();
    }
    // stopped is set only when files remain unchecked, so a stop after the last file still reports
    // a complete check.
    state_.stopped = state_.checked < names_.size();
    progressed_.notify_all();
}

std::optional<FolderCheck::Failure> checkListedImage(const std::filesystem::path& folder,
                                                     const std::vector<std::string>& names, std::size_t index,
                                                     int64_t largestPixels)
{
    try {
        prepareListedImage(folder / names[index], largestPixels);
    } catch (const std::exception& e) {
        return FolderCheck::Failure{index, skippedLine(names[index], e.what())};
    }
    return std::nullopt;
}

std::string skippedLine(const std::string& name, const std::string& reason)
{
    return name + ": " + reason;
}

}  // namespace tracewell
