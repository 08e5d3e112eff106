/*
 * Wraps the TurboJPEG API of libjpeg-turbo. Each call owns a codec handle through a unique_ptr
 * that destroys it, and each codec failure becomes a std::runtime_error carrying the codec's
 * message. Pictures are either packed RGB or planar. A 4:2:0 YCbCr JPEG of even size decodes
 * straight to three planes and is re-encoded from them; other files fall back to a single packed
 * RGB plane. jpegSize reads only as much of a file as its header needs.
 */
#include "shell/jpeg_codec.hpp"

#include <turbojpeg.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct HandleCloser {
    // Lets a unique_ptr release the handle through tjDestroy on every exit, thrown or not.
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle makeHandle(tjhandle handle)
{
    // A null handle means initialisation failed; the message is read with no handle.
    if (handle == nullptr)
        throw std::runtime_error(tjGetErrorStr2(nullptr));
    return Handle(handle);
}

std::runtime_error codecError(void* handle)
{
    // The message of the last error recorded on this handle.
    return std::runtime_error(tjGetErrorStr2(handle));
}

struct Header {
    ImageSize size;
    int subsampling = 0;
    int colorspace = 0;
};

// Returns false instead of throwing, so jpegSize can retry with more bytes.
bool readHeader(void* handle, const std::vector<uint8_t>& bytes, Header& header)
{
    // On a cut buffer the codec may report success without having met the frame header.
    return tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &header.size.width,
                               &header.size.height, &header.subsampling, &header.colorspace) == 0 &&
           header.size.width > 0 && header.size.height > 0;
}

// The codec's output buffer, copied out and freed.
std::vector<uint8_t> takeBuffer(unsigned char* buffer, unsigned long length)
{
    // The codec allocated this buffer, so its bytes are copied into a vector and the buffer is
    // released with tjFree.
    std::vector<uint8_t> bytes(buffer, buffer + length);
    tjFree(buffer);
    return bytes;
}

std::vector<uint8_t> encodeRgb(const uint8_t* rgb, int width, int height, int quality)
{
    const Handle handle = makeHandle(tjInitCompress());
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // Pitch 0 means rows packed at width × 3 bytes, and a null buffer lets the codec allocate one.
    // Chroma is subsampled 4:2:0.
    if (tjCompress2(handle.get(), rgb, width, 0, height, TJPF_RGB, &buffer, &length, TJSAMP_420, quality,
                    TJFLAG_ACCURATEDCT) != 0) {
        // Frees whatever buffer the codec may have allocated before failing.
        tjFree(buffer);
        throw codecError(handle.get());
    }
    return takeBuffer(buffer, length);
}

std::vector<uint8_t> encodeYuv420(const PlanarPicture& picture, int quality)
{
    const Handle handle = makeHandle(tjInitCompress());
    // at() throws std::out_of_range when the picture holds fewer than three planes.
    const unsigned char* planes[3] = {};
    for (std::size_t i = 0; i < 3; ++i)
        planes[i] = picture.planes.at(i).bytes.data();
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // Null strides mean each plane's rows are packed at its tjPlaneWidth.
    if (tjCompressFromYUVPlanes(handle.get(), planes, picture.width, nullptr, picture.height, TJSAMP_420, &buffer,
                                &length, quality, TJFLAG_ACCURATEDCT) != 0) {
        tjFree(buffer);
        throw codecError(handle.get());
    }
    return takeBuffer(buffer, length);
}

PlanarPicture decodeYuv420(void* handle, const std::vector<uint8_t>& bytes, int width, int height)
{
    // A pixelBytes of 1 marks the three-plane form; encodeJpeg tells the forms apart by this
    // field.
    PlanarPicture picture{width, height, 1, {}};
    unsigned char* planes[3] = {};
    for (int i = 0; i < 3; ++i) {
        PixelPlane& plane = picture.planes.emplace_back();
        // For 640 × 480 this gives Y 640 × 480 and Cb and Cr 320 × 240 each.
        plane.width = tjPlaneWidth(i, width, TJSAMP_420);
        plane.height = tjPlaneHeight(i, height, TJSAMP_420);
        plane.bytes.resize(static_cast<std::size_t>(plane.width) * plane.height);
    }
    for (std::size_t i = 0; i < 3; ++i)
        planes[i] = picture.planes[i].bytes.data();
    if (tjDecompressToYUVPlanes(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), planes, width,
                                nullptr, height, TJFLAG_ACCURATEDCT) != 0)
        throw codecError(handle);
    return picture;
}

}  // namespace

Picture decodeJpeg(const std::vector<uint8_t>& bytes)
{
    const Handle handle = makeHandle(tjInitDecompress());
    Header header;
    if (!readHeader(handle.get(), bytes, header))
        throw codecError(handle.get());
    const ImageSize size = header.size;
    // Three bytes per pixel: 4000 × 3000 needs 36,000,000 bytes.
    Picture picture{size.width, size.height,
                    std::vector<uint8_t>(static_cast<std::size_t>(size.width) * size.height * 3)};
    // Pitch 0 again means rows packed at width × 3.
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), picture.rgb.data(),
                      size.width, 0, size.height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0)
        throw codecError(handle.get());
    return picture;
}

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality)
{
    return encodeRgb(picture.rgb.data(), picture.width, picture.height, quality);
}

PlanarPicture decodeJpegPlanar(const std::vector<uint8_t>& bytes)
{
    const Handle handle = makeHandle(tjInitDecompress());
    Header header;
    if (!readHeader(handle.get(), bytes, header))
        throw codecError(handle.get());
    const int width = header.size.width;
    const int height = header.size.height;
    // The planar path needs 4:2:0 YCbCr with even width and height. Anything else, such as
    // grayscale, 4:4:4 or odd sizes, is decoded to RGB and kept as one plane with pixelBytes 3.
    if (header.subsampling == TJSAMP_420 && header.colorspace == TJCS_YCbCr && width % 2 == 0 && height % 2 == 0)
        return decodeYuv420(handle.get(), bytes, width, height);
    Picture rgb = decodeJpeg(bytes);
    return {width, height, 3, {PixelPlane{width, height, std::move(rgb.rgb)}}};
}

std::vector<uint8_t> encodeJpeg(const PlanarPicture& picture, int quality)
{
    // Three bytes per pixel means a single packed RGB plane; any other value is read as three
    // 4:2:0 planes.
    if (picture.pixelBytes == 3)
        return encodeRgb(picture.planes.at(0).bytes.data(), picture.width, picture.height, quality);
    return encodeYuv420(picture, quality);
}

ImageSize jpegSize(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + file.string());
    const Handle handle = makeHandle(tjInitDecompress());
    // The frame header usually sits in the first kilobytes; large EXIF thumbnails push it further.
    std::vector<uint8_t> bytes;
    // Reads 64 KiB first, then grows the prefix fourfold each round (256 KiB, 1 MiB, …). Each
    // round reads only the new bytes, and the header is retried on the whole prefix.
    std::size_t want = 64 * 1024;
    while (true) {
        const std::size_t had = bytes.size();
        bytes.resize(want);
        in.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(want - had));
        // Trims the buffer to the bytes actually read, so the codec never sees unread zeros.
        bytes.resize(had + static_cast<std::size_t>(in.gcount()));
        Header header;
        if (readHeader(handle.get(), bytes, header))
            return header.size;
        // The stream has ended or failed and still no frame header was found, so the file is
        // rejected.
        if (!in)
            throw std::runtime_error(std::string("not a readable JPEG image: ") + tjGetErrorStr2(handle.get()));
        want *= 4;
    }
}
