#include "desktop/screen_image.hpp"

namespace tracewell {

QImage screenImage(std::shared_ptr<const ScreenPicture> picture)
{
    if (!picture || picture->pixels.empty())
        return {};
    // 0xffRRGGBB words are exactly Format_RGB32, the format the raster painter draws fastest.
    auto* owner = new std::shared_ptr<const ScreenPicture>(std::move(picture));
    const ScreenPicture& p = **owner;
    return QImage(
        reinterpret_cast<const uchar*>(p.pixels.data()), p.width, p.height, p.width * 4, QImage::Format_RGB32,
        [](void* owned) { delete static_cast<std::shared_ptr<const ScreenPicture>*>(owned); }, owner);
}

}  // namespace tracewell
