#pragma once
// The pictures of an image folder as the canvas draws them. The current image and its two
// neighbours stay decoded and scaled for the zoom; the neighbours are prepared on a worker thread,
// so that a switch to the next or previous image finds its picture ready. A window that must not
// wait asks with request(): the worker then prepares the current image too, a reduced picture of
// it first, and says when it has one.

#include "io/jpeg_codec.hpp"
#include "io/screen_picture.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tracewell {

struct DrawnPicture {
    ImageSize imageSize;  // the image's own size
    double ratio = 1;     // drawingRatio of the zoom for this image
    // At a ratio up to 1, exactly the drawn size (drawnLength of each side): it is drawn as it is.
    // Above 1, the full picture: the canvas enlarges only the part it shows.
    std::shared_ptr<const ScreenPicture> picture;
    // A reduced picture of the image (the codec's smallest scale), shown stretched until the one of
    // the zoom is ready.
    bool preview = false;
};

class PictureCache {
public:
    PictureCache();
    ~PictureCache();  // stops the worker, after the picture it is decoding, if any
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The images of the open folder, in list order. Another folder or list drops every picture and
    // all work not yet done for the former one.
    void setFolder(const std::filesystem::path& folder, const std::vector<std::string>& images);

    // Image `index` drawn at `zoomPercent`: the kept picture when its file has not changed since,
    // else decoded now (or taken from the worker when it is on it). Then keeps only this image and
    // its neighbours and has the worker prepare the neighbours for the same zoom.
    // Throws std::runtime_error naming the file when it cannot be read or decoded, and
    // std::out_of_range for an index outside the list.
    DrawnPicture picture(int index, int zoomPercent);

    // Image `index` at `zoomPercent` without waiting: the picture when it is kept; else the worker
    // is put on it before the neighbours (a preview first when none is kept) and what is kept of
    // the image meanwhile is returned: its preview, or nothing. Throws std::runtime_error naming
    // the file when the worker could not decode this very picture, std::out_of_range as picture().
    std::optional<DrawnPicture> request(int index, int zoomPercent);
    // Called on the worker's thread each time it kept a picture of the image requested last (or
    // failed on it). It must not call back into the cache: a window posts itself an event.
    void setListener(std::function<void()> listener);

    // True when `picture` would return this picture without decoding it (for tests and benchmarks).
    bool ready(int index, int zoomPercent);

    // Waits until the worker has nothing left to do.
    void waitUntilIdle();

private:
    struct Request {
        int index = 0;
        int zoomPercent = 0;  // 0 for a preview
        friend bool operator==(const Request&, const Request&) = default;
    };
    struct Failure {
        Request request;
        std::string message;
    };
    struct FileStamp {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    struct Entry {
        Request request;
        FileStamp stamp;
        DrawnPicture drawn;
    };

    static std::optional<FileStamp> stampOf(const std::filesystem::path& file);
    static Entry prepare(const std::filesystem::path& file, Request request);

    const Entry* find(Request request);  // a kept entry whose file is unchanged; drops a stale one
    bool wanted(Request request) const;
    void keep(Entry entry);
    void plan(Request current, bool withPreview);  // the worker's queue for this current image
    // Waits a moment before the worker starts `request` while the current image keeps changing;
    // true when it waited (the queue may have changed meanwhile).
    bool holdsBack(Request request, std::unique_lock<std::mutex>& lock);
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;  // the worker: work arrived, or stop
    std::condition_variable done_;  // callers: the worker finished a picture
    std::filesystem::path folder_;
    std::vector<std::string> images_;
    std::uint64_t generation_ = 0;  // counts folder changes; work of an older one is dropped
    std::optional<Request> current_;
    std::vector<Entry> entries_;
    std::deque<Request> pending_;
    std::optional<Request> working_;
    std::optional<Failure> failed_;  // the worker's failure on the picture requested
    std::chrono::steady_clock::time_point requestedAt_;  // when the image or zoom requested last changed
    std::function<void()> listener_;
    std::uint64_t workingGeneration_ = 0;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once everything above exists
};

}  // namespace tracewell
