/*
 * Decodes each listed image once and writes its eight transformed pictures through a pool of
 * worker threads that share one mutex-guarded state. A worker takes a queued encode job when there
 * is one; otherwise it decodes the next image and queues that image's two halves. Both halves hold
 * the decoded source through a shared pointer, so the source is freed when the later half is done.
 * Each written picture sets a flag in its image's state, and the calling thread waits on those
 * flags in image order and reports them. The first error a worker throws stops every worker and is
 * rethrown from run once they are all joined.
 */
#include "formats/augmented/augmented_pictures.hpp"

#include "formats/augmented/augmentation.hpp"
#include "io/file_io.hpp"
#include "io/image_kind.hpp"
#include "io/jpeg_codec.hpp"
#include "io/stored_picture.hpp"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// Used for every JPEG picture written; pictures of the other kinds go through encodeStoredPicture,
// which takes no quality.
constexpr int jpegQuality = 90;

// Transformations 5..8 are transformations 1..4 applied to the transposed picture (transformation
// 5), so each image is worked in two halves that each hold one base picture: the source, and its
// transposition, which costs as much as all the other derivations together and is made once.
constexpr int32_t halfCount = transformationCount / 2;

// A source picture: a JPEG in the codec's planes, any other kind as stored, and written back in
// its own kind.
struct SourcePicture {
    ImageKind kind = ImageKind::Jpeg;
    PlanarPicture planar;  // a JPEG
    cv::Mat stored;        // the other kinds
    int32_t width() const { return kind == ImageKind::Jpeg ? planar.width : stored.cols; }
    int32_t height() const { return kind == ImageKind::Jpeg ? planar.height : stored.rows; }
};

// The source is held by shared pointer because an image's two jobs share it, and it is released
// when the later of them finishes.
struct EncodeJob {
    std::size_t image = 0;
    int32_t half = 0;  // 0: transformations 1..4, 1: 5..8
    std::shared_ptr<const SourcePicture> source;
};

// What a worker reuses from one job to the next.
struct Scratch {
    // Overwritten by each job and owned by one worker, so no two threads ever touch the same
    // buffers or encoder.
    PlanarPicture transposed;
    PlanarPicture derived;
    JpegEncoder encoder;
};

// Guarded by mutex_. written[t - 1] becomes true once transformation t's file is on disk; an
// undecodable image counts as done for every t.
struct ImageState {
    enum class Status { pending, undecodable, decoded } status = Status::pending;
    std::array<bool, transformationCount> written{};
};

// Workers prefer encoding over decoding a new image, so at most about one decoded source per
// worker is alive at a time.
class PicturePipeline {
public:
    // Keeps references to its arguments, so they must outlive the pipeline; writeAugmentedPictures
    // builds it as a temporary, which guarantees that. sources_ starts with one undecoded entry
    // per name, and an undecodable image keeps that entry.
    PicturePipeline(const fs::path& folder, const std::vector<std::string>& names, const fs::path& output)
        : folder_(folder), names_(names), output_(output), states_(names.size()), sources_(names.size())
    {
    }

    // Progress is reported on the calling thread while the workers run. If starting them or a
    // progress callback throws, the workers are stopped and joined before the exception leaves,
    // because destroying a joinable std::thread would terminate the program. A worker's failure
    // ends report early and is rethrown only after every worker is joined.
    std::vector<AugmentedSource> run(unsigned threads, const AugmentedPicturesProgress& progress)
    {
        std::vector<std::thread> workers;
        try {
            startWorkers(workers, threads);
            report(progress);
        } catch (...) {
            stop(workers);
            throw;
        }
        stop(workers);
        if (failure_)
            std::rethrow_exception(failure_);
        return sources_;
    }

private:
    // Must be called with mutex_ held. True when report may emit (image, t): at any t for an
    // undecodable image, and for a decoded image once that file is written.
    bool ready(std::size_t image, int32_t t) const
    {
        const ImageState& state = states_[image];
        return state.status == ImageState::Status::undecodable ||
               (state.status == ImageState::Status::decoded && state.written[static_cast<std::size_t>(t - 1)]);
    }

    void report(const AugmentedPicturesProgress& progress)
    {
        std::unique_lock lock(mutex_);
        for (std::size_t image = 0; image < names_.size(); ++image)
            for (int32_t t = 1; t <= transformationCount; ++t) {
                // Waits for this exact item even when later ones are already done, which keeps the
                // callbacks in image order and t order whatever the threads' timing.
                progressReady_.wait(lock, [&] { return failure_ || ready(image, t); });
                if (failure_)
                    return;
                const bool undecodable = states_[image].status == ImageState::Status::undecodable;
                // Callbacks run without the lock, so a slow callback does not block the workers.
                lock.unlock();
                if (undecodable)
                    progress.undecodable(image);
                else
                    progress.written(image, t);
                lock.lock();
                // An undecodable image is reported once, not once per transformation.
                if (undecodable)
                    break;
            }
    }

    // As many as the system gives, at least one.
    void startWorkers(std::vector<std::thread>& workers, unsigned threads)
    {
        // Stops at the first thread that cannot be created and runs with the ones already started;
        // the error propagates only when none could be started.
        for (unsigned k = 0; k < threads; ++k) {
            try {
                workers.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                if (workers.empty())
                    throw;
                return;
            }
        }
    }

    void stop(std::vector<std::thread>& workers)
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Wakes idle workers so they see stopping_; a worker in the middle of a half notices it at
        // its next markWritten.
        workReady_.notify_all();
        for (std::thread& worker : workers)
            worker.join();
    }

    void work()
    {
        try {
            workUntilDone();
        } catch (...) {
            std::lock_guard lock(mutex_);
            // Errors from write arrive here already naming their file; decode errors never reach
            // this point because decode catches them itself.
            fail(std::current_exception());
        }
    }

    void workUntilDone()
    {
        Scratch scratch;
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!jobs_.empty()) {
                EncodeJob job = std::move(jobs_.front());
                jobs_.pop_front();
                lock.unlock();
                writeHalf(job, scratch);
                job.source.reset();
                lock.lock();
            } else if (nextImage_ < names_.size()) {
                const std::size_t image = nextImage_++;
                // decoding_ counts the decodes in flight, so an idle worker waits instead of
                // returning while a decode may still queue two jobs.
                ++decoding_;
                lock.unlock();
                std::shared_ptr<const SourcePicture> source = decode(image);
                lock.lock();
                --decoding_;
                // Both halves are queued together, and each job carries its own reference to the
                // source.
                if (source) {
                    states_[image].status = ImageState::Status::decoded;
                    sources_[image] = {true, source->width(), source->height()};
                    for (int32_t half = 0; half < 2; ++half)
                        jobs_.push_back({image, half, source});
                } else {
                    states_[image].status = ImageState::Status::undecodable;
                    // Only the reporting thread waits on progressReady_, so one notification is
                    // enough.
                    progressReady_.notify_one();
                }
                // A finished decode may give waiting workers new jobs, or let them exit once
                // nothing remains.
                workReady_.notify_all();
            } else if (decoding_ == 0) {
                return;  // nothing left, and no decode in flight can bring more
            } else {
                workReady_.wait(lock);
            }
        }
    }

    // A read or decode error, or bytes of no known picture kind, make the image undecodable
    // instead of failing the run.
    std::shared_ptr<const SourcePicture> decode(std::size_t image) const
    {
        try {
            const std::vector<uint8_t> bytes = readFileBytes(folder_ / names_[image]);
            const std::optional<ImageKind> kind = imageKindOfBytes(bytes.data(), bytes.size());
            if (!kind)
                return nullptr;
            auto source = std::make_shared<SourcePicture>();
            source->kind = *kind;
            if (*kind == ImageKind::Jpeg)
                source->planar = decodeJpegPlanar(bytes);
            else
                source->stored = decodeStoredPicture(bytes);
            return source;
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    // Encodes and writes the four pictures of one half, reporting each as it is written.
    void writeHalf(const EncodeJob& job, Scratch& scratch)
    {
        if (job.source->kind != ImageKind::Jpeg) {
            writeStoredHalf(job);
            return;
        }
        // Half 0 works from the source itself. Half 1 first transposes the source once, with
        // transformation halfCount + 1, and derives its other pictures from that transposition.
        const PlanarPicture* base = &job.source->planar;
        if (job.half == 1) {
            rotateFlip(job.source->planar, transformationToRotateType(halfCount + 1), scratch.transposed);
            base = &scratch.transposed;
        }
        for (int32_t k = 1; k <= halfCount; ++k) {
            // For half 1, k = 3 gives t = 7: transformation 3's rotate type applied to the
            // transposed picture. k = 1 writes the base unchanged, as transformation 1 or 5.
            const int32_t t = job.half * halfCount + k;
            const PlanarPicture* picture = base;
            if (k != 1) {
                rotateFlip(*base, transformationToRotateType(k), scratch.derived);
                picture = &scratch.derived;
            }
            write(getFileNameTransformedJPEG(names_[job.image], t),
                  [&] { return scratch.encoder.encode(*picture, jpegQuality); });
            // Ends the half early when the run is stopping, leaving its remaining files unwritten.
            if (!markWritten(job.image, t))
                return;
        }
    }

    // The other kinds are rarer and their encoders slower than any turn: each picture is turned
    // from the source.
    void writeStoredHalf(const EncodeJob& job)
    {
        for (int32_t k = 1; k <= halfCount; ++k) {
            const int32_t t = job.half * halfCount + k;
            // Declared outside the lambda so that the bytes behind the returned view stay alive
            // while write stores them.
            std::vector<uint8_t> bytes;
            write(getFileNameTransformedJPEG(names_[job.image], t), [&] {
                bytes = encodeStoredPicture(rotateFlip(job.source->stored, transformationToRotateType(t)),
                                            job.source->kind);
                return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            });
            if (!markWritten(job.image, t))
                return;
        }
    }

    // False when the run is being stopped.
    bool markWritten(std::size_t image, int32_t t)
    {
        std::lock_guard lock(mutex_);
        states_[image].written[static_cast<std::size_t>(t - 1)] = true;
        progressReady_.notify_one();
        return !stopping_;
    }

    // Encodes and writes; an error of either names the file.
    template <class Encode>
    void write(const std::string& name, Encode encode) const
    {
        const fs::path file = output_ / name;
        try {
            writeFileAtomically(file, encode());
        } catch (const std::exception& e) {
            // Prefixes the quoted path, so the runtime_error the caller sees names the file that
            // failed.
            throw std::runtime_error("\"" + file.string() + "\": " + e.what());
        }
    }

    // Called with the lock held.
    void fail(std::exception_ptr error)
    {
        // Only the first error is kept. Setting stopping_ and waking both condition variables
        // makes idle workers exit and ends report's wait.
        if (!failure_)
            failure_ = error;
        stopping_ = true;
        workReady_.notify_all();
        progressReady_.notify_one();
    }

    const fs::path& folder_;
    const std::vector<std::string>& names_;
    const fs::path& output_;

    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable progressReady_;
    std::deque<EncodeJob> jobs_;
    std::size_t nextImage_ = 0;
    int decoding_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<ImageState> states_;
    std::vector<AugmentedSource> sources_;
};

}  // namespace

std::vector<AugmentedSource> writeAugmentedPictures(const fs::path& folder, const std::vector<std::string>& names,
                                                    const fs::path& output, unsigned threads,
                                                    const AugmentedPicturesProgress& progress)
{
    // hardware_concurrency may return 0 when it cannot tell, so the count is floored at one.
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    return PicturePipeline(folder, names, output).run(threads, progress);
}

}  // namespace tracewell
