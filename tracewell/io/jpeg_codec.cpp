/*
 * Decodes and encodes JPEG with TurboJPEG and reads JPEG sizes. Every decoding path reads the
 * header first through headerOf, which refuses CMYK and YCCK. The EXIF transform from
 * uprightTransformOf is applied only after decoding, so callers receive upright pictures and sizes
 * while the codec works on the stored frame. Decoders take a handle per call, except jpegSize of a
 * file, which keeps one per thread; JpegEncoder keeps its own handle and a growing output buffer
 * across calls.
 */
#include "io/jpeg_codec.hpp"

#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/turbojpeg_handle.hpp"

#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace tracewell {

namespace {

using Handle = TurboJpegHandle;

// The frame as stored, before any EXIF turn; subsampling and colorspace hold TurboJPEG's TJSAMP
// and TJCS values.
struct Header {
    ImageSize size;
    int subsampling = 0;
    int colorspace = 0;
};

// A false result is what lets jpegSize of a file read further and try again.
bool readHeader(void* handle, const std::vector<uint8_t>& bytes, Header& header)
{
    // On a cut buffer the codec may report success without having met the frame header.
    return tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &header.size.width,
                               &header.size.height, &header.subsampling, &header.colorspace) == 0 &&
           header.size.width > 0 && header.size.height > 0;
}

int compressRgb(void* handle, const uint8_t* rgb, int width, int height, int quality, unsigned char** buffer,
                unsigned long* length, int flags)
{
    // Pitch 0 means rows packed at width times 3 bytes; the output is always 4:2:0, with the
    // accurate DCT added to the caller's flags.
    return tjCompress2(handle, rgb, width, 0, height, TJPF_RGB, buffer, length, TJSAMP_420, quality,
                       flags | TJFLAG_ACCURATEDCT);
}

int compress(void* handle, const PlanarPicture& picture, int quality, unsigned char** buffer, unsigned long* length,
             int flags)
{
    // Three bytes per pixel means one interleaved RGB plane; otherwise the first three planes are
    // taken as Y, Cb and Cr at 4:2:0, with strides of their own widths.
    if (picture.pixelBytes == 3)
        return compressRgb(handle, picture.planes.at(0).bytes.data(), picture.width, picture.height, quality, buffer,
                           length, flags);
    const unsigned char* planes[3] = {};
    for (std::size_t i = 0; i < 3; ++i)
        planes[i] = picture.planes.at(i).bytes.data();
    return tjCompressFromYUVPlanes(handle, planes, picture.width, nullptr, picture.height, TJSAMP_420, buffer, length,
                                   quality, flags | TJFLAG_ACCURATEDCT);
}

PlanarPicture decodeYuv420(void* handle, const std::vector<uint8_t>& bytes, int width, int height)
{
    PlanarPicture picture{width, height, 1, {}};
    unsigned char* planes[3] = {};
    for (int i = 0; i < 3; ++i) {
        PixelPlane& plane = picture.planes.emplace_back();
        // For 4:2:0 the chroma planes have half of each side: 640 x 480 gives Y at 640 x 480 and
        // Cb, Cr at 320 x 240.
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

// The codec gives no RGB from CMYK pixels: such a file is sound, only not for us.
void refuseUnsupported(const Header& header)
{
    if (header.colorspace == TJCS_CMYK || header.colorspace == TJCS_YCCK)
        throw std::runtime_error("CMYK JPEG pictures are not supported");
}

Header headerOf(void* handle, const std::vector<uint8_t>& bytes)
{
    Header header;
    if (!readHeader(handle, bytes, header))
        throw codecError(handle);
    refuseUnsupported(header);
    return header;
}

// The smallest scaled size of `size` not under `atLeast` either way, among the codec's factors up to 1/1.
ImageSize screenDecodeSize(ImageSize size, ImageSize atLeast)
{
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    // Starts from the full size, which wins when no factor reaches `atLeast`; factors above 1 are
    // skipped. A 4000 x 3000 picture with atLeast 900 x 600 gives 1000 x 750 at 1/4, since 1/8
    // gives only 500 x 375.
    ImageSize best = size;
    for (int i = 0; i < count && factors != nullptr; ++i) {
        const tjscalingfactor factor = factors[i];
        if (factor.num > factor.denom)
            continue;
        const ImageSize scaled{TJSCALED(size.width, factor), TJSCALED(size.height, factor)};
        if (scaled.width >= atLeast.width && scaled.height >= atLeast.height && scaled.width <= best.width &&
            scaled.height <= best.height)
            best = scaled;
    }
    return best;
}

ImageSize turned(ImageSize size, const std::optional<RotateFlipType>& transform)
{
    // Sides trade places only for a transform that swapsAxes accepts; no transform leaves the size
    // as it is.
    return transform && swapsAxes(*transform) ? ImageSize{size.height, size.width} : size;
}

ScreenPicture rotateFlip(const ScreenPicture& source, RotateFlipType type)
{
    const ImageSize size = turned({source.width, source.height}, type);
    // Screen pictures are 4-byte words, hence the pixel size of 4.
    ScreenPicture out{size.width, size.height, screenWords(size.width, size.height)};
    rotateFlipPixels(reinterpret_cast<const uint8_t*>(source.pixels.data()), source.width, source.height, 4,
                     reinterpret_cast<uint8_t*>(out.pixels.data()), type);
    return out;
}

Picture decodeStoredJpeg(const std::vector<uint8_t>& bytes)
{
    const Handle handle = makeHandle(tjInitDecompress());
    const ImageSize size = headerOf(handle.get(), bytes).size;
    // The byte count is computed in size_t so that width times height times 3 cannot overflow int.
    Picture picture{size.width, size.height,
                    std::vector<uint8_t>(static_cast<std::size_t>(size.width) * size.height * 3)};
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), picture.rgb.data(),
                      size.width, 0, size.height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0)
        throw codecError(handle.get());
    return picture;
}

// 0xffRRGGBB words: B, G, R, X in memory on a little-endian machine. The codec sets X to 0xff.
constexpr int screenPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;

}  // namespace

Picture decodeJpeg(const std::vector<uint8_t>& bytes)
{
    Picture picture = decodeStoredJpeg(bytes);
    // The stored picture is decoded first and then turned, as the EXIF orientation asks.
    if (const auto transform = uprightTransformOf(bytes))
        return rotateFlip(picture, *transform);
    return picture;
}

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality)
{
    const Handle handle = makeHandle(tjInitCompress());
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    if (compressRgb(handle.get(), picture.rgb.data(), picture.width, picture.height, quality, &buffer, &length, 0) !=
        0) {
        // The codec may have allocated a buffer before failing, so it is freed before the error is
        // thrown.
        tjFree(buffer);
        throw codecError(handle.get());
    }
    return takeBuffer(buffer, length);
}

PlanarPicture decodeJpegPlanar(const std::vector<uint8_t>& bytes)
{
    const Handle handle = makeHandle(tjInitDecompress());
    const Header header = headerOf(handle.get(), bytes);
    const int width = header.size.width;
    const int height = header.size.height;
    PlanarPicture stored;
    // Only 4:2:0 YCbCr frames with even sides decode straight to planes; any other frame goes
    // through RGB and is kept as one 3-byte plane.
    if (header.subsampling == TJSAMP_420 && header.colorspace == TJCS_YCbCr && width % 2 == 0 && height % 2 == 0)
        stored = decodeYuv420(handle.get(), bytes, width, height);
    else
        stored = {width, height, 3, {PixelPlane{width, height, std::move(decodeStoredJpeg(bytes).rgb)}}};
    const auto transform = uprightTransformOf(bytes);
    if (!transform)
        return stored;
    PlanarPicture upright;
    rotateFlip(stored, *transform, upright);
    return upright;
}

// The handle is released from its wrapper and owned here, then freed by the destructor.
JpegEncoder::JpegEncoder() : handle_(makeHandle(tjInitCompress()).release()) {}

JpegEncoder::~JpegEncoder()
{
    tjDestroy(handle_);
}

std::string_view JpegEncoder::encode(const PlanarPicture& picture, int quality)
{
    // The codec's bound for any picture of this size, so that it never has to grow the buffer.
    // Memory not written is never touched, so the generous bound costs nothing.
    const unsigned long bound = tjBufSize(picture.width, picture.height, TJSAMP_420);
    // tjBufSize signals with -1 a size it cannot bound.
    if (bound == static_cast<unsigned long>(-1))
        throw codecError(handle_);
    // The buffer only grows, so a run of same-sized pictures allocates once. The view returned
    // points into it and is overwritten by the next encode.
    if (capacity_ < bound) {
        buffer_ = std::make_unique_for_overwrite<unsigned char[]>(bound);
        capacity_ = bound;
    }
    unsigned char* buffer = buffer_.get();
    unsigned long length = capacity_;
    // TJFLAG_NOREALLOC makes the codec write into this buffer and fail rather than allocate its
    // own.
    if (compress(handle_, picture, quality, &buffer, &length, TJFLAG_NOREALLOC) != 0)
        throw codecError(handle_);
    return {reinterpret_cast<const char*>(buffer), length};
}

ScreenPicture decodeJpegForScreen(const std::vector<uint8_t>& bytes, ImageSize atLeast)
{
    const Handle handle = makeHandle(tjInitDecompress());
    const auto transform = uprightTransformOf(bytes);
    // `atLeast` is asked of the upright picture: compared with the stored one, its sides trade places.
    const ImageSize size = screenDecodeSize(headerOf(handle.get(), bytes).size, turned(atLeast, transform));
    ScreenPicture picture{size.width, size.height, screenWords(size.width, size.height)};
    if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                      reinterpret_cast<unsigned char*>(picture.pixels.data()), size.width, 0, size.height,
                      screenPixelFormat, TJFLAG_ACCURATEDCT) != 0)
        throw codecError(handle.get());
    // Turning after a scaled decode moves fewer pixels.
    return transform ? rotateFlip(picture, *transform) : picture;
}

ImageSize jpegSize(const std::vector<uint8_t>& bytes)
{
    const Handle handle = makeHandle(tjInitDecompress());
    // Gives the upright size, with sides swapped where the EXIF transform swaps axes.
    return turned(headerOf(handle.get(), bytes).size, uprightTransformOf(bytes));
}

ImageSize jpegSize(const std::filesystem::path& file, std::vector<uint8_t> start)
{
    // Sizes are read for every image of a folder at once: each thread keeps its decoder.
    thread_local const Handle handle = makeHandle(tjInitDecompress());
    // The frame header usually sits in the first kilobytes; large EXIF thumbnails push it further.
    std::vector<uint8_t>& bytes = start;
    // At least 4 KB is read, or all of `start` when it is longer; each failed try asks for four
    // times as much: 4, 16, 64 KB and so on.
    std::size_t want = std::max<std::size_t>(4 * 1024, bytes.size());
    while (true) {
        if (bytes.size() < want) {
            const std::vector<uint8_t> more = readFilePart(file, bytes.size(), want - bytes.size());
            bytes.insert(bytes.end(), more.begin(), more.end());
        }
        Header header;
        if (readHeader(handle.get(), bytes, header)) {
            refuseUnsupported(header);
            return turned(header.size, uprightTransformOf(bytes));  // the EXIF segment lies before the frame
        }
        // Fewer bytes than wanted after reading is taken as the end of the file, so no longer read
        // could find the header: a 10 KB file fails at the 16 KB try.
        if (bytes.size() < want)  // the whole file
            throw std::runtime_error(std::string("not a readable JPEG image: ") + tjGetErrorStr2(handle.get()));
        want *= 4;
    }
}

ImageSize jpegSize(const std::filesystem::path& file)
{
    // An empty start makes the first read the file's first 4 KB.
    return jpegSize(file, {});
}

}  // namespace tracewell
