/*
 * Chooses and decodes the pyramid level a zoom is drawn from. drawnSizeAt gives the size a zoom
 * draws, levelFor picks the smallest level that covers it, and decodeLevel decodes that level: a
 * JPEG by the codec at the reduced size, any other kind whole.
 */
#include "io/picture_levels.hpp"

#include "io/drawing_ratio.hpp"
#include "io/image_kind.hpp"
#include "io/stored_picture.hpp"

#include <algorithm>
#include <stdexcept>

namespace tracewell {

ImageSize levelSize(ImageSize image, int level)
{
    const int times = 1 << level;
    // Rounding up makes level 3 each side's own size: (w*8+7)/8 = w.
    return {(image.width * times + 7) / 8, (image.height * times + 7) / 8};
}

int levelFor(ImageSize image, ImageSize drawn, bool scalable)
{
    if (!scalable)
        return wholeLevel;
    // A 1000x800 image drawn at 300x200 gives 125x100 at level 0 and 250x200 at level 1, then
    // 500x400 at level 2, the first that covers both sides.
    for (int level = 0; level < wholeLevel; ++level) {
        const ImageSize size = levelSize(image, level);
        if (size.width >= drawn.width && size.height >= drawn.height)
            return level;
    }
    return wholeLevel;
}

ImageSize drawnSizeAt(ImageSize image, int zoomPercent)
{
    const double ratio = drawingRatio(zoomPercent, image.width, image.height);
    if (ratio >= 1)
        return image;
    return {std::max(1, drawnLength(image.width, ratio)), std::max(1, drawnLength(image.height, ratio))};
}

ScreenPicture decodeLevel(const std::vector<uint8_t>& bytes, int level)
{
    if (imageKindOfBytes(bytes.data(), bytes.size()) != ImageKind::Jpeg) {
        if (level != wholeLevel)
            throw std::invalid_argument("decodeLevel: only a JPEG has reduced levels");
        return decodeStoredForScreen(bytes);
    }
    // The codec's factors that are powers of two give these sizes (a tiny picture may come from a
    // smaller factor of the same size).
    return decodeJpegForScreen(bytes, levelSize(jpegSize(bytes), level));
}

}  // namespace tracewell
