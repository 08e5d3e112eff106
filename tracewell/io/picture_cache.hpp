#pragma once
// The pictures of an image folder as the canvas draws them. The current image keeps the levels of
// its pyramid around the zoom's (picture_levels.hpp), so that a zoom step shrinks a picture it
// holds instead of decoding one; its neighbours keep their picture at the zoom, so that a switch
// to the next or previous image finds it ready. Decoding runs on a worker thread; a window that
// must not wait asks with request(), and the worker says when it has the picture.

#include "io/jpeg_codec.hpp"
#include "io/picture_levels.hpp"
#include "io/scaled_picture.hpp"

#include <array>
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
    // At a ratio up to 1, exactly the drawn size (drawnLength of each side): the smallest level
    // that covers it, shrunk, its tiles made when asked (ScaledPicture::make). Above 1, the whole
    // picture: the canvas enlarges only the part it shows.
    std::shared_ptr<const ScaledPicture> picture;
    // Level 0 of the image (an eighth each way), shown stretched until the one of the zoom is ready.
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

    // Image `index` drawn at `zoomPercent`, every tile made: from what is kept when its file has
    // not changed since, else decoded now (or taken from the worker when it is on it). Then keeps
    // only this image and its neighbours and has the worker prepare the rest.
    // Throws std::runtime_error naming the file when it cannot be read or decoded, and
    // std::out_of_range for an index outside the list.
    DrawnPicture picture(int index, int zoomPercent);

    // Image `index` at `zoomPercent` without decoding: the picture when its level is kept (its
    // tiles are made when the caller asks for them); else the worker is put on it before anything
    // else (a preview first when nothing is kept) and the preview is returned if kept, or nothing.
    // Throws std::runtime_error naming the file when the worker could not decode this very
    // picture, std::out_of_range as picture().
    std::optional<DrawnPicture> request(int index, int zoomPercent);
    // Called on the worker's thread each time it kept a picture the image requested last needs
    // (or failed on it). It must not call back into the cache: a window posts itself an event.
    void setListener(std::function<void()> listener);

    // True when `picture` would return this picture without decoding (for tests and benchmarks).
    bool ready(int index, int zoomPercent);

    // Waits until the worker has nothing left to do.
    void waitUntilIdle();

private:
    // What the worker is asked to do for an image at a zoom.
    enum class Want {
        preview,  // decode level 0
        picture,  // have the picture at the zoom; for a neighbour, with every tile made
        level,    // keep the zoom's level itself, though the picture is there (the next zoom step)
        above,    // and the level above it (a zoom step in)
        below,    // and the one below (a zoom step out)
        rest,     // make the tiles of the picture the window has not asked for
    };
    struct Job {
        int index = 0;
        int zoomPercent = 0;
        Want want = Want::picture;
        friend bool operator==(const Job&, const Job&) = default;
    };
    struct Current {
        int index = 0;
        int zoomPercent = 0;
        friend bool operator==(const Current&, const Current&) = default;
    };
    struct Failure {
        Current request;
        std::string message;
    };
    struct FileStamp {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    // What is kept of one image.
    struct Kept {
        int index = 0;
        FileStamp stamp;
        ImageSize imageSize;
        bool scalable = false;  // a JPEG: the codec decodes its reduced levels
        std::array<std::shared_ptr<const ScreenPicture>, pictureLevels> levels;
        int drawnZoom = 0;  // the zoom `drawn` is for
        std::shared_ptr<const ScaledPicture> drawn;
    };
    // A level decoded by the worker or the caller, not kept yet.
    struct Decoded {
        FileStamp stamp;
        ImageSize imageSize;
        bool scalable = false;
        int level = 0;
        std::shared_ptr<const ScreenPicture> picture;
    };
    static std::optional<FileStamp> stampOf(const std::filesystem::path& file);
    // Decodes the level a job wants from the file; nothing when it wants none.
    static std::optional<Decoded> decode(const std::filesystem::path& file, Job job);

    std::filesystem::path fileOf(int index) const;
    Kept* find(int index);  // kept and the file unchanged since; drops what is stale
    // The level a decoding job wants of an image of that size; -1 when there is none (no level
    // above the whole, no reduced level of a picture the codec cannot scale).
    static int levelWanted(ImageSize imageSize, bool scalable, Job job);
    // The picture of `kept` at the zoom without decoding, made (not its tiles) and kept when its level is there.
    static std::optional<DrawnPicture> drawnFrom(Kept& kept, int zoomPercent);
    static bool drawable(const Kept& kept, int zoomPercent);
    Kept& keep(int index, Decoded decoded);
    // Hands the pictures to the worker to free: tens of megabytes take the system milliseconds to
    // take back, which the window would spend at a switch or a zoom step.
    void letGo(std::shared_ptr<const void> picture);
    void letGo(Kept& kept);
    void trim();  // lets go of what the current image and zoom no longer need
    void plan(bool withPreview);  // the worker's queue for the current image
    bool done(Job job);  // nothing left to do for the job
    // Waits while requests still arrive quickly (keys held, wheel spun): a job for the current
    // image's picture waits during a burst, the others a moment after any request. True when it
    // waited (the queue may have changed meanwhile).
    bool holdsBack(Job job, std::unique_lock<std::mutex>& lock);
    void work();
    void runJob(Job job, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;  // the worker: work arrived, or stop
    std::condition_variable done_;  // callers: the worker finished a job
    std::filesystem::path folder_;
    std::vector<std::string> images_;
    std::uint64_t generation_ = 0;  // counts folder changes; work of an older one is dropped
    std::optional<Current> current_;
    std::vector<Kept> kept_;
    std::deque<Job> pending_;
    std::vector<std::shared_ptr<const void>> letGo_;  // pictures for the worker to free
    std::optional<Job> working_;
    std::uint64_t plans_ = 0;  // counts the plans: a long job stops when there is a new one
    std::optional<Failure> failed_;  // the worker's failure on the picture requested
    std::chrono::steady_clock::time_point requestedAt_;  // when the image or zoom requested last changed
    bool inBurst_ = false;  // and it changed shortly before that too: keys still arrive
    bool zooming_ = false;  // the last change was of the zoom alone: the levels around it come first
    std::function<void()> listener_;
    std::uint64_t workingGeneration_ = 0;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once everything above exists
};

}  // namespace tracewell
