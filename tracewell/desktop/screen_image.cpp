#include "desktop/screen_image.hpp"

namespace tracewell {

QImage screenImage(std::shared_ptr<const ScaledPicture> picture)
{
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return {};
    // 0xffRRGGBB words are exactly Format_RGB32, the format the raster painter draws fastest.
    auto* owner = new std::shared_ptr<const ScaledPicture>(std::move(picture));
    const ScaledPicture& p = **owner;
    return QImage(
        reinterpret_cast<const uchar*>(p.pixels()), p.width(), p.height(), p.width() * 4, QImage::Format_RGB32,
        [](void* owned) { delete static_cast<std::shared_ptr<const ScaledPicture>*>(owned); }, owner);
}

}  // namespace tracewell
