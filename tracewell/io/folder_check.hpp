#pragma once
// The check of an image folder's files (prepareListedImage: JPEGs put upright) on a worker thread,
// in list order, so that a window can show the first image while the others are checked. A file
// that fails is left out and the check goes on.

#include <chrono>
#include <condition_variable>
#include <cstdint>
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
    // A file the check left out: its index in the list and the line naming it (the file name,
    // a colon and the reason).
    struct Failure {
        std::size_t index = 0;
        std::string message;
    };
    struct State {
        std::size_t checked = 0;        // the files before this index are checked
        std::size_t total = 0;          // the files listed
        std::vector<Failure> skipped;   // the files checked and left out, in list order
        bool stopped = false;           // stop() ended it before the last file
        bool ended() const { return stopped || checked == total; }
        std::size_t passed() const { return checked - skipped.size(); }  // checked and kept
    };

    // Checks names[from], names[from + 1]... of `folder` (prepareListedImage with `largestPixels`);
    // the ones before `from` count as checked and kept. `leftOutBefore`: the lines of the files the
    // opening left out before the check.
    FolderCheck(std::filesystem::path folder, std::vector<std::string> names, std::size_t from, int64_t largestPixels,
                std::vector<std::string> leftOutBefore = {});
    ~FolderCheck();  // stop()
    FolderCheck(const FolderCheck&) = delete;
    FolderCheck& operator=(const FolderCheck&) = delete;

    State state() const;
    // Waits until more than `kept` files passed or the check has ended, at most `timeout`; the state then.
    State waitFor(std::size_t kept, std::chrono::milliseconds timeout) const;
    State waitUntilEnded() const;
    // Ends the check after the file under way, whose rewrite is whole or not made at all.
    void stop();

    // Every file the opening left out, the ones before the check first: one line each.
    std::vector<std::string> leftOut(const State& state) const;

private:
    void run();

    const std::filesystem::path folder_;
    const std::vector<std::string> names_;
    const int64_t largestPixels_;
    const std::vector<std::string> leftOutBefore_;
    mutable std::mutex mutex_;
    mutable std::condition_variable progressed_;
    State state_;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once everything above exists
};

// Checks file `index` of the list on the caller's thread: why it is left out, if it is.
std::optional<FolderCheck::Failure> checkListedImage(const std::filesystem::path& folder,
                                                     const std::vector<std::string>& names, std::size_t index,
                                                     int64_t largestPixels);

// "<name>: <reason>", a line of the report of the files an opening left out.
std::string skippedLine(const std::string& name, const std::string& reason);

}  // namespace tracewell
