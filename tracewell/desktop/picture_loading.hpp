#pragma once
// The one place the window turns an image file into pixels: the core's JPEG codec, so the screen
// shows the very pixels the exports write.

#include <QImage>

#include <filesystem>

namespace tracewell {

// Throws std::runtime_error with the codec's or the file system's message.
QImage loadPicture(const std::filesystem::path& file);

}  // namespace tracewell
