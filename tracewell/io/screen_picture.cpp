/*
 * Allocates screen pixel words with a huge-page hint, and shrinks a whole ScreenPicture into a new
 * one through AreaShrink.
 */
#include "io/screen_picture.hpp"

#include "io/area_shrink.hpp"
#include "io/huge_pages.hpp"

namespace tracewell {

std::vector<uint32_t> screenWords(int width, int height)
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<uint32_t> words;
    // Reserving first lets the hint cover the buffer before resize writes its zeros.
    words.reserve(count);
    preferHugePages(words.data(), count * sizeof(uint32_t));
    words.resize(count);
    return words;
}

ScreenPicture shrinkPicture(const ScreenPicture& source, int width, int height)
{
    const AreaShrink shrink(source.width, source.height, width, height);
    ScreenPicture result{width, height, screenWords(width, height)};
    shrink.render(source, {0, 0, width, height}, result.pixels.data(), width);
    return result;
}

}  // namespace tracewell
