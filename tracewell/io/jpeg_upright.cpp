/*
 * Turns a JPEG upright by the codec's lossless transform of its coded blocks, asking the codec to
 * fail rather than trim edge blocks. When that fails, it decodes to RGB, turns the pixels, encodes
 * again and puts the original's metadata segments in front of the new coded data. On both paths
 * the result's EXIF Orientation is then set to 1.
 */
#include "io/jpeg_upright.hpp"

#include "io/jpeg_segments.hpp"
#include "io/turbojpeg_handle.hpp"

#include <turbojpeg.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace tracewell {

namespace {

using Handle = TurboJpegHandle;

// Maps each of the eight turns to the codec's transform with the same effect. For example,
// Rotate180FlipX is a vertical flip and Rotate90FlipX is a transpose.
int losslessOperation(RotateFlipType transform)
{
    switch (transform) {
    case RotateFlipType::RotateNoneFlipNone: return TJXOP_NONE;
    case RotateFlipType::RotateNoneFlipX: return TJXOP_HFLIP;
    case RotateFlipType::Rotate180FlipNone: return TJXOP_ROT180;
    case RotateFlipType::Rotate180FlipX: return TJXOP_VFLIP;
    case RotateFlipType::Rotate90FlipX: return TJXOP_TRANSPOSE;
    case RotateFlipType::Rotate90FlipNone: return TJXOP_ROT90;
    case RotateFlipType::Rotate270FlipX: return TJXOP_TRANSVERSE;
    case RotateFlipType::Rotate270FlipNone: return TJXOP_ROT270;
    }
    return TJXOP_NONE;
}

// Nothing when the turn would have to drop or leave unturned a partial block at an edge.
std::optional<std::vector<uint8_t>> turnLosslessly(const std::vector<uint8_t>& jpeg, RotateFlipType transform)
{
    const Handle handle = makeHandle(tjInitTransform());
    tjtransform operation{};
    operation.op = losslessOperation(transform);
    // With PERFECT, a picture whose edges cut a block makes the transform fail, which sends the
    // caller to re-encoding.
    operation.options = TJXOPT_PERFECT;  // markers are copied: TJXOPT_COPYNONE is not given
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    if (tjTransform(handle.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), 1, &buffer, &length,
                    &operation, 0) != 0) {
        tjFree(buffer);
        return std::nullopt;
    }
    return takeBuffer(buffer, length);
}

// Decoded, turned and encoded again with the file's own quality and subsampling.
std::vector<uint8_t> turnByEncodingAgain(const std::vector<uint8_t>& jpeg, RotateFlipType transform)
{
    const Handle decoder = makeHandle(tjInitDecompress());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height,
                            &subsampling, &colorspace) != 0 ||
        width <= 0 || height <= 0)
        throw codecError(decoder.get());
    // This path decodes into three-byte RGB, which a CMYK or YCCK picture cannot pass through.
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK)
        throw std::runtime_error("a CMYK JPEG of this size cannot be turned without loss");
    Picture picture{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    if (tjDecompress2(decoder.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), picture.rgb.data(), width,
                      0, height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0)
        throw codecError(decoder.get());
    const Picture turned = rotateFlip(picture, transform);

    const Handle encoder = makeHandle(tjInitCompress());
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // A grey file is encoded grey from the equal channels; an unusual subsampling keeps every sample.
    const int samples = colorspace == TJCS_GRAY ? TJSAMP_GRAY : subsampling < 0 ? TJSAMP_444 : subsampling;
    if (tjCompress2(encoder.get(), turned.rgb.data(), turned.width, 0, turned.height, TJPF_RGB, &buffer, &length,
                    samples, estimatedJpegQuality(jpeg), TJFLAG_ACCURATEDCT) != 0) {
        tjFree(buffer);
        throw codecError(encoder.get());
    }
    const std::vector<uint8_t> encoded = takeBuffer(buffer, length);

    // The original's metadata in the place of the encoder's own (its JFIF segment).
    std::vector<uint8_t> out{0xFF, 0xD8};
    // The output is SOI, then the original's APPn and COM segments in file order, then the new
    // encoding from its first non-metadata segment to its end.
    for (const JpegSegment& segment : jpegHeaderSegments(jpeg))
        if (isMetadataSegment(segment.marker))
            out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(segment.offset),
                       jpeg.begin() + static_cast<std::ptrdiff_t>(segment.offset + segment.size));
    // Starting at 2 drops the encoder's SOI. The loop then skips the encoder's leading metadata,
    // so that metadata is not doubled.
    std::size_t codedFrom = 2;
    for (const JpegSegment& segment : jpegHeaderSegments(encoded)) {
        if (!isMetadataSegment(segment.marker))
            break;
        codedFrom = segment.offset + segment.size;
    }
    out.insert(out.end(), encoded.begin() + static_cast<std::ptrdiff_t>(codedFrom), encoded.end());
    return out;
}

}  // namespace

UprightJpeg uprightJpeg(const std::vector<uint8_t>& jpeg, RotateFlipType transform)
{
    UprightJpeg upright;
    // Any failure of the lossless transform, not only one caused by partial blocks, leads to
    // re-encoding.
    if (auto turned = turnLosslessly(jpeg, transform))
        upright.bytes = std::move(*turned);
    else {
        upright.bytes = turnByEncodingAgain(jpeg, transform);
        upright.lossless = false;
    }
    // Both paths keep the old Orientation tag, so it is still there to reset. A file without that
    // tag throws here even though it has been turned.
    if (!setExifOrientationToOne(upright.bytes))
        throw std::runtime_error("its EXIF orientation could not be set to 1");
    return upright;
}

}  // namespace tracewell
