#pragma once
// The pictures of the augmented exports: every image decoded once, its eight transformations
// derived in memory and encoded in the image's own kind (JPEG at quality 90, the others losslessly,
// 16 bits and grey kept), images spread over the cores. What is written
// depends only on the source files, never on the number of threads or their timing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tracewell {

struct AugmentedSource {
    bool decoded = false;  // false: unreadable or not a picture; nothing was written for it
    int32_t width = 0;     // of the source picture
    int32_t height = 0;
};

// Called on the calling thread, in image order and within an image for t = 1..8, as the work
// completes, so a user interface can show progress from its own thread.
struct AugmentedPicturesProgress {
    std::function<void(std::size_t image)> undecodable;
    std::function<void(std::size_t image, int32_t transformation)> written;
};

// Writes `output`/getFileNameTransformedJPEG(name, t) for every decodable image `folder`/name and
// t = 1..8, with `threads` workers (0: one per core). Throws std::runtime_error naming the file
// when a picture cannot be encoded or written; the workers are stopped first.
std::vector<AugmentedSource> writeAugmentedPictures(const std::filesystem::path& folder,
                                                    const std::vector<std::string>& names,
                                                    const std::filesystem::path& output, unsigned threads,
                                                    const AugmentedPicturesProgress& progress);

}  // namespace tracewell
