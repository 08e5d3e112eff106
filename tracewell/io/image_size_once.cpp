/*
 * A successful first read is kept for every later get; a failed one keeps nothing, so the next get
 * reads again.
 */
#include "io/image_size_once.hpp"

#include <stdexcept>

namespace tracewell {

ImageSize ImageSizeOnce::get()
{
    if (!size_) {
        try {
            size_ = imageSize(file_);
        } catch (const std::exception& e) {
            throw std::runtime_error(file_.filename().string() + ": " + e.what());
        }
    }
    return *size_;
}

}  // namespace tracewell
