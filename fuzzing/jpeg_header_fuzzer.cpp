// The JPEG header reader and the EXIF orientation reader on any file: a size, an orientation, or
// a std::runtime_error, never anything else.
#include "io/exif_orientation.hpp"
#include "io/jpeg_codec.hpp"
#include "support/temp_dir.hpp"

#include <fstream>
#include <stdexcept>

using namespace tracewell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const TempDir tmp;
    const auto file = tmp / "input.jpg";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        (void)jpegSize(file);
    } catch (const std::runtime_error&) {
    }
    (void)uprightTransform(readExifOrientation(file));
    return 0;
}
