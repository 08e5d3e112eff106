#include "prelabel/prelabel_pass.hpp"

#include "io/colour_picture.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace tracewell {

namespace {

constexpr std::size_t picturesAhead = 3;  // decoded pictures waiting for the model at most

struct DecodedPicture {
    int32_t image = -1;
    cv::Mat picture;
    std::string unreadable;
};

// The decoded pictures between the two threads, in order; the decoder waits while it is full.
class PictureQueue {
public:
    // False when the pass stopped: the picture is not wanted any more.
    bool push(DecodedPicture picture)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || queue_.size() < picturesAhead; });
        if (stopped_)
            return false;
        queue_.push_back(std::move(picture));
        changed_.notify_all();
        return true;
    }

    DecodedPicture pop()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !queue_.empty(); });
        DecodedPicture picture = std::move(queue_.front());
        queue_.pop_front();
        changed_.notify_all();
        return picture;
    }

    void stop()
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<DecodedPicture> queue_;
    bool stopped_ = false;
};

// Lets the decoder go however the pass ends, before it is joined.
struct StopOnExit {
    PictureQueue& queue;
    ~StopOnExit() { queue.stop(); }
};

}  // namespace

void runPrelabelPass(Detector& detector, const std::filesystem::path& directory, const std::vector<std::string>& names,
                     const std::vector<int32_t>& images, const DetectionThresholds& thresholds,
                     const std::function<bool(PictureDetections)>& each)
{
    PictureQueue queue;
    std::jthread decoder([&] {
        for (const int32_t image : images) {
            DecodedPicture decoded{image, {}, {}};
            try {
                decoded.picture = loadColourPicture(directory / names[static_cast<std::size_t>(image)]);
            } catch (const std::exception& error) {
                decoded.unreadable = error.what();
            }
            if (!queue.push(std::move(decoded)))
                return;
        }
    });
    const StopOnExit stopOnExit{queue};
    for (std::size_t done = 0; done < images.size(); ++done) {
        DecodedPicture decoded = queue.pop();
        PictureDetections result{decoded.image, {}, std::move(decoded.unreadable)};
        if (result.unreadable.empty())
            result.detections = detector.detect(decoded.picture, thresholds);
        if (!each(std::move(result)))
            break;
    }
}

}  // namespace tracewell
