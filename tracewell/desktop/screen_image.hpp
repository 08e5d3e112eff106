#pragma once
// The core's decoded pictures seen as QImages.

#include "io/screen_picture.hpp"

#include <QImage>

#include <memory>

namespace tracewell {

// An image over the picture's own words (no copy); it keeps the picture alive as long as it or a
// copy of it lives. A null image for no picture.
QImage screenImage(std::shared_ptr<const ScreenPicture> picture);

}  // namespace tracewell
