/*
 * Keeps the last decoded picture together with its file path and modification time, and decodes
 * again only when either of them differs or nothing is kept.
 */
#include "outline/edge_picture.hpp"

#include "io/colour_picture.hpp"

#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

const cv::Mat& EdgePictureCache::of(const fs::path& file)
{
    // A failing time query reports through `ec` instead of throwing, so the load below decides
    // what happens to an unreadable file.
    std::error_code ec;
    const fs::file_time_type modified = fs::last_write_time(file, ec);
    if (picture_.empty() || file != file_ || modified != modified_) {
        // Releases the old picture's data before the new one is decoded, unless something else
        // still shares it.
        picture_ = cv::Mat();
        // If this throws, picture_ stays empty, so the next call tries again.
        picture_ = loadColourPicture(file);
        file_ = file;
        modified_ = modified;
    }
    return picture_;
}

}  // namespace tracewell
