#pragma once
// The core's decoded pictures seen as QImages.

#include "io/scaled_picture.hpp"

#include <QImage>

#include <memory>

namespace tracewell {

// An image over the picture's own words (no copy); it keeps the picture alive as long as it or a
// copy of it lives. A null image for no picture. Only the areas of the picture made may be drawn.
QImage screenImage(std::shared_ptr<const ScaledPicture> picture);

}  // namespace tracewell
