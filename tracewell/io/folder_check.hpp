#pragma once
// The check of an image folder's files (prepareListedImage: JPEGs put upright) on a worker thread,
// in list order, so that a window can show the first image while the others are checked.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tracewell {

class FolderCheck {
public:
    // The file the check stopped on: its index in the list and the message naming it
    // (the file name, a carriage return, the error's text).
    struct Failure {
        std::size_t index = 0;
        std::string message;
    };
    struct State {
        std::size_t checked = 0;         // the files before this index are checked
        std::size_t total = 0;           // the files listed
        std::optional<Failure> failure;  // the check stopped on a file
        bool stopped = false;            // stop() ended it before the last file
        bool ended() const { return failure || stopped || checked == total; }
    };

    // Checks names[from], names[from + 1]... of `folder`; the ones before `from` count as checked.
    FolderCheck(std::filesystem::path folder, std::vector<std::string> names, std::size_t from);
    ~FolderCheck();  // stop()
    FolderCheck(const FolderCheck&) = delete;
    FolderCheck& operator=(const FolderCheck&) = delete;

    State state() const;
    // Waits until file `index` is checked or the check has ended, at most `timeout`; the state then.
    State waitFor(std::size_t index, std::chrono::milliseconds timeout) const;
    State waitUntilEnded() const;
    // Ends the check after the file under way, whose rewrite is whole or not made at all.
    void stop();

private:
    void run();

    const std::filesystem::path folder_;
    const std::vector<std::string> names_;
    mutable std::mutex mutex_;
    mutable std::condition_variable progressed_;
    State state_;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once everything above exists
};

// Checks file `index` of the list on the caller's thread: what the check reports when it fails.
std::optional<FolderCheck::Failure> checkListedImage(const std::filesystem::path& folder,
                                                     const std::vector<std::string>& names, std::size_t index);

}  // namespace tracewell
