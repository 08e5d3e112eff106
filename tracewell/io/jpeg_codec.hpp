#pragma once
// JPEG decoding and encoding (libjpeg-turbo), and the size of an image read from its header.

#include "io/picture.hpp"
#include "io/screen_picture.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace tracewell {

struct ImageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// Every picture and size here is the upright one: where the EXIF orientation asks for a turn (a
// file of a read-only folder, never rewritten), it is made in memory.
// Throws std::runtime_error with the codec's message when the bytes are not a readable JPEG, and
// for CMYK pictures (every function here reading a header refuses them).
Picture decodeJpeg(const std::vector<uint8_t>& bytes);

// Baseline colour JPEG (4:2:0), no EXIF.
std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality = 90);

// Decodes into the codec's planes where the picture allows it (see PlanarPicture), else into RGB.
// Throws std::runtime_error like decodeJpeg.
PlanarPicture decodeJpegPlanar(const std::vector<uint8_t>& bytes);

// Encodes picture after picture, from either layout, as encodeJpeg does, with one codec instance
// and one output buffer: a long run neither allocates nor copies per file. The bytes returned stay
// valid until the next encode.
class JpegEncoder {
public:
    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    std::string_view encode(const PlanarPicture& picture, int quality = 90);  // throws std::runtime_error

private:
    void* handle_;
    std::unique_ptr<unsigned char[]> buffer_;
    unsigned long capacity_ = 0;
};

// Decodes for the screen at the smallest of the codec's scaling factors (1/8 up to 1/1) that still
// gives at least `atLeast` pixels each way; 1/1 when none smaller does. Decoding at 1/1 gives the
// very pixels decodeJpeg gives. Throws std::runtime_error like decodeJpeg.
ScreenPicture decodeJpegForScreen(const std::vector<uint8_t>& bytes, ImageSize atLeast);

// Width and height from the header of JPEG bytes. Throws std::runtime_error when there is none.
ImageSize jpegSize(const std::vector<uint8_t>& bytes);

// Width and height from the JPEG header, reading only as much of the file as the header needs.
ImageSize jpegSize(const std::filesystem::path& file);
// The same when the first bytes of the file are read already.
ImageSize jpegSize(const std::filesystem::path& file, std::vector<uint8_t> start);

}  // namespace tracewell
