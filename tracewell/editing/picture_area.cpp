/*
 * Reads an image's pixel size from its file header, and caches the current image's size per file
 * path.
 */
#include "editing/picture_area.hpp"

#include "editing/editing_context.hpp"
#include "io/image_size.hpp"

#include <stdexcept>

namespace tracewell {

std::optional<PictureArea> pictureAreaOf(const Workspace& ws, int32_t image)
{
    if (image < 0 || static_cast<std::size_t>(image) >= ws.images.size())
        return std::nullopt;
    try {
        const ImageSize size = imageSize(ws.directory / ws.images[static_cast<std::size_t>(image)]);
        return PictureArea{size.width, size.height};
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::optional<PictureArea> CurrentPictureArea::of(const Workspace& ws)
{
    if (!hasCurrentImage(ws))
        return std::nullopt;
    const std::filesystem::path file = ws.directory / ws.images[static_cast<std::size_t>(ws.indexImage)];
    // The header is read again only when the path changes; a failed read stays cached as nullopt
    // until another file becomes current.
    if (file != file_) {
        file_ = file;
        area_ = pictureAreaOf(ws, ws.indexImage);
    }
    return area_;
}

}  // namespace tracewell
