#include "shell/jpeg_codec.hpp"

#include <turbojpeg.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle makeHandle(tjhandle handle)
{
    if (handle == nullptr)
        throw std::runtime_error(tjGetErrorStr2(nullptr));
    return Handle(handle);
}

std::runtime_error codecError(void* handle)
{
    return std::runtime_error(tjGetErrorStr2(handle));
}

bool readHeader(void* handle, const std::vector<uint8_t>& bytes, ImageSize& size)
{
    int subsampling = 0;
    int colorspace = 0;
    // On a cut buffer the codec may report success without having met the frame header.
    return tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &size.width,
                               &size.height, &subsampling, &colorspace) == 0 &&
           size.width > 0 && size.height > 0;
}

}  // namespace

Picture decodeJpeg(const std::vector<uint8_t>& bytes)
{
    const Handle handle = makeHandle(tjInitDecompress());
    ImageSize size;
    if (!readHeader(handle.get(), bytes, size))
        throw codecError(handle.get());
    Picture picture{size.width, size.height,
                    std::vector<uint8_t>(static_cast<std::size_t>(size.width) * size.height * 3)};
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), picture.rgb.data(),
                      size.width, 0, size.height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0)
        throw codecError(handle.get());
    return picture;
}

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality)
{
    const Handle handle = makeHandle(tjInitCompress());
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    if (tjCompress2(handle.get(), picture.rgb.data(), picture.width, 0, picture.height, TJPF_RGB, &buffer, &length,
                    TJSAMP_420, quality, TJFLAG_ACCURATEDCT) != 0) {
        tjFree(buffer);
        throw codecError(handle.get());
    }
    std::vector<uint8_t> bytes(buffer, buffer + length);
    tjFree(buffer);
    return bytes;
}

ImageSize jpegSize(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + file.string());
    const Handle handle = makeHandle(tjInitDecompress());
    // The frame header usually sits in the first kilobytes; large EXIF thumbnails push it further.
    std::vector<uint8_t> bytes;
    std::size_t want = 64 * 1024;
    while (true) {
        const std::size_t had = bytes.size();
        bytes.resize(want);
        in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(want - had));
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        ImageSize size;
        if (readHeader(handle.get(), bytes, size))
            return size;
        if (!in)
            throw std::runtime_error(std::string("not a readable JPEG image: ") + tjGetErrorStr2(handle.get()));
        want *= 4;
    }
}
