/*
 * Wraps OpenCV's imdecode and imencode for the kinds other than JPEG. OpenCV exceptions and empty
 * results become std::runtime_error with a plain message. Decoded pictures are also packed into
 * ScreenPicture words or turned by RotateFlipType.
 */
#include "io/stored_picture.hpp"

#include "io/opencv_codecs.hpp"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <stdexcept>

namespace tracewell {

namespace {

cv::Mat decoded(const std::vector<uint8_t>& bytes, int flags)
{
    cv::Mat picture;
    try {
        // A one-row header over the caller's bytes, made without copying. The const_cast only
        // suits cv::Mat's constructor, which takes a non-const pointer.
        const cv::Mat wrapped(1, static_cast<int>(bytes.size()), CV_8U, const_cast<uint8_t*>(bytes.data()));
        picture = imdecode(wrapped, flags);  // reads the bytes, never writes them
    } catch (const cv::Exception&) {
        // OpenCV's own text names its source file and a failed assertion: nothing a user can act on.
        throw std::runtime_error("not a picture OpenCV can decode");
    }
    // Bytes that imdecode cannot read can come back as an empty result rather than an exception.
    if (picture.empty())
        throw std::runtime_error("not a picture OpenCV can decode");
    return picture;
}

}  // namespace

cv::Mat decodeStoredPicture(const std::vector<uint8_t>& bytes)
{
    return decoded(bytes, cv::IMREAD_UNCHANGED);  // which also applies no EXIF orientation
}

std::vector<uint8_t> encodeStoredPicture(const cv::Mat& picture, ImageKind kind)
{
    std::string extension;
    std::vector<int> parameters;
    switch (kind) {
    case ImageKind::Png: extension = ".png"; break;
    case ImageKind::Tiff:
        extension = ".tiff";
        parameters = {cv::IMWRITE_TIFF_COMPRESSION, 5};  // LZW
        break;
    case ImageKind::Bmp: extension = ".bmp"; break;
    case ImageKind::WebP:
        extension = ".webp";
        parameters = {cv::IMWRITE_WEBP_QUALITY, 101};  // above 100: lossless
        break;
    case ImageKind::Jpeg: throw std::runtime_error("encodeStoredPicture: JPEG has its own encoder");
    }
    std::vector<uint8_t> bytes;
    try {
        // The extension picks the encoder. A false return and an OpenCV exception end in the same
        // error.
        if (!imencode(extension, picture, bytes, parameters))
            throw std::runtime_error("OpenCV cannot encode the picture as " + extension);
    } catch (const cv::Exception&) {
        throw std::runtime_error("OpenCV cannot encode the picture as " + extension);
    }
    return bytes;
}

cv::Mat rotateFlip(const cv::Mat& picture, RotateFlipType type)
{
    cv::Mat turned;
    // type % 4 counts clockwise quarter turns, and a type of 4 or more mirrors left to right after
    // the turn. Type 5 turns 90° clockwise, then mirrors. Case 0 clones, so the result never
    // shares the input's data.
    switch (static_cast<int>(type) % 4) {
    case 0: turned = picture.clone(); break;
    case 1: cv::rotate(picture, turned, cv::ROTATE_90_CLOCKWISE); break;
    case 2: cv::rotate(picture, turned, cv::ROTATE_180); break;
    default: cv::rotate(picture, turned, cv::ROTATE_90_COUNTERCLOCKWISE); break;
    }
    if (static_cast<int>(type) >= 4)
        cv::flip(turned, turned, 1);
    return turned;
}

ScreenPicture decodeStoredForScreen(const std::vector<uint8_t>& bytes)
{
    // IMREAD_COLOR yields 8-bit, three-channel, blue-green-red pixels whatever depth or channels
    // were stored.
    const cv::Mat bgr = decoded(bytes, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION);
    ScreenPicture screen{bgr.cols, bgr.rows, screenWords(bgr.cols, bgr.rows)};
    uint32_t* out = screen.pixels.data();
    for (int y = 0; y < bgr.rows; ++y) {
        const uint8_t* row = bgr.ptr<uint8_t>(y);
        // Reading each row through ptr respects the Mat's row step. Blue 10, green 20 and red 30
        // pack as 0xff1e140a.
        for (int x = 0; x < bgr.cols; ++x, row += 3)
            *out++ = 0xff000000u | uint32_t{row[2]} << 16 | uint32_t{row[1]} << 8 | row[0];
    }
    return screen;
}

}  // namespace tracewell
