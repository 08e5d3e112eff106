#pragma once
// Writes the work on the open folder to its recovery file after changes, on a thread of its own so
// a large workspace never holds up the window. The caller decides when (the window: a timer that
// fires within 2 seconds of a change).

#include "editing/change.hpp"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tracewell {

class AutoSave : public ChangeObserver {
public:
    explicit AutoSave(std::filesystem::path folder);
    ~AutoSave() override;  // finishes the write under way and the one queued
    AutoSave(const AutoSave&) = delete;
    AutoSave& operator=(const AutoSave&) = delete;

    void beforeChange(const Workspace&, ChangeScope) override {}
    void afterChange(const Workspace&, Outcome) override { changed(); }
    void changed() { pending_ = true; }
    bool pending() const { return pending_; }
    // The work on disk already is what is loaded (a folder was just opened).
    void discardPending() { pending_ = false; }

    // When a change is pending: a copy of the annotations goes to the writer; returns at once.
    void save(const Workspace& ws);
    // Saves what is pending and waits until it is on disk.
    void saveAndWait(const Workspace& ws);
    // Waits until the writer is idle.
    void wait();

    // The text of the last write that failed, once.
    std::optional<std::string> takeError();

    const std::filesystem::path& folder() const { return folder_; }

private:
    void run();

    const std::filesystem::path folder_;
    bool pending_ = false;  // only the owning thread touches it

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::shared_ptr<const Workspace> queued_;
    bool writing_ = false;
    bool stopping_ = false;
    std::optional<std::string> error_;
    std::thread writer_;
};

}  // namespace tracewell
