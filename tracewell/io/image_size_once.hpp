#pragma once
// An image's pixel size, read from its header the first time it is asked for: an import or an
// export that may not need it does not open the file.

#include "io/image_size.hpp"

#include <filesystem>
#include <optional>

namespace tracewell {

class ImageSizeOnce {
public:
    explicit ImageSizeOnce(std::filesystem::path file) : file_(std::move(file)) {}
    // Throws std::runtime_error naming the image when its header cannot be read.
    ImageSize get();

private:
    std::filesystem::path file_;
    std::optional<ImageSize> size_;
};

}  // namespace tracewell
