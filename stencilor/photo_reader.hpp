#pragma once
// Reads the job's photos with the very pixels OpenCV's imread gives, in less time: libjpeg-turbo
// decodes a JPEG straight into BGR (imread decodes to RGB and swaps the channels in a second pass)
// into a buffer kept from one photo to the next, so a photo of the usual size costs no fresh
// memory pages. What that path does not cover (another format, CMYK, an EXIF orientation to
// apply, a decoder warning) is left to imread, which reads PNG, WebP, TIFF (8 or 16 bits, grey or
// colour) and BMP into the same 8-bit BGR.

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

class PhotoReader {
public:
    PhotoReader();
    ~PhotoReader();
    PhotoReader(const PhotoReader&) = delete;
    PhotoReader& operator=(const PhotoReader&) = delete;

    // The photo as 3-channel BGR, or an empty image when it cannot be read. It may be changed in
    // place, and stays valid until the next read.
    cv::Mat& read(const std::filesystem::path& file);
    // A black picture of the size read gives, for settings that overwrite every pixel: a JPEG is
    // not decoded when its header gives the size. Empty when the photo cannot be read.
    cv::Mat& readSizeOnly(const std::filesystem::path& file);

private:
    // The header of a JPEG that imread reads as it is (no CMYK, no EXIF orientation to apply).
    bool readPlainJpegHeader(const std::filesystem::path& file, std::vector<uint8_t>& bytes, cv::Size& size);
    bool decodeJpeg(const std::filesystem::path& file);

    void* handle_;
    cv::Mat photo_;
};
