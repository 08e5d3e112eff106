#include "desktop/picture_loading.hpp"

#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"

#include <memory>

namespace tracewell {

QImage loadPicture(const std::filesystem::path& file)
{
    // The image shares the decoded buffer and frees it with itself: no copy of the pixels.
    auto picture = std::make_unique<Picture>(decodeJpeg(readFileBytes(file)));
    const int width = picture->width;
    const int height = picture->height;
    uint8_t* pixels = picture->rgb.data();
    return QImage(
        pixels, width, height, width * 3, QImage::Format_RGB888,
        [](void* owned) { delete static_cast<Picture*>(owned); }, picture.release());
}

}  // namespace tracewell
