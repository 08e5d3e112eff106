#pragma once
// The pixel area of an image of the open folder, from its file header: what mouse positions and
// copied shapes are kept inside.

#include "geometry/picture_clip.hpp"
#include "model/workspace.hpp"

#include <filesystem>
#include <optional>

namespace tracewell {

// std::nullopt when the image's header cannot be read (then no picture is shown to stay inside).
std::optional<PictureArea> pictureAreaOf(const Workspace& ws, int32_t image);

// The area of the current image, read once per image file.
class CurrentPictureArea {
public:
    std::optional<PictureArea> of(const Workspace& ws);

private:
    std::filesystem::path file_;
    std::optional<PictureArea> area_;
};

}  // namespace tracewell
