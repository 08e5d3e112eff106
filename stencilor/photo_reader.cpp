#include "stencilor/photo_reader.hpp"

#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/image_kind.hpp"

#include <opencv2/imgcodecs.hpp>
#include <turbojpeg.h>

PhotoReader::PhotoReader() : handle_(tjInitDecompress()) {}

PhotoReader::~PhotoReader()
{
    if (handle_ != nullptr)
        tjDestroy(handle_);
}

cv::Mat& PhotoReader::read(const std::filesystem::path& file)
{
    if (decodeJpeg(file))
        return photo_;
    // The program shows the other kinds as stored (it puts only JPEGs upright): so are they masked.
    const bool jpeg = tracewell::imageKindOfName(file.filename().string()) == tracewell::ImageKind::Jpeg;
    photo_ = cv::imread(file.string(), jpeg ? cv::IMREAD_COLOR : cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION);
    return photo_;
}

cv::Mat& PhotoReader::readSizeOnly(const std::filesystem::path& file)
{
    std::vector<uint8_t> bytes;
    cv::Size size;
    if (readPlainJpegHeader(file, bytes, size))
        photo_.create(size, CV_8UC3);
    else
        read(file);
    photo_.setTo(cv::Scalar::all(0));
    return photo_;
}

bool PhotoReader::readPlainJpegHeader(const std::filesystem::path& file, std::vector<uint8_t>& bytes, cv::Size& size)
{
    if (handle_ == nullptr)
        return false;
    try {
        bytes = tracewell::readFileBytes(file);
    } catch (const std::exception&) {
        return false;
    }
    int subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle_, bytes.data(), static_cast<unsigned long>(bytes.size()), &size.width,
                            &size.height, &subsampling, &colourspace) != 0)
        return false;
    // imread converts CMYK its own way and turns the picture upright from its EXIF orientation.
    return colourspace != TJCS_CMYK && colourspace != TJCS_YCCK && tracewell::readExifOrientation(file) <= 1;
}

bool PhotoReader::decodeJpeg(const std::filesystem::path& file)
{
    std::vector<uint8_t> bytes;
    cv::Size size;
    if (!readPlainJpegHeader(file, bytes, size))
        return false;
    photo_.create(size, CV_8UC3);
    // The decoder's defaults (accurate integer DCT, smooth upsampling) are imread's. A warning
    // (a truncated file, say) fails here: imread then decides what such a file gives.
    return tjDecompress2(handle_, bytes.data(), static_cast<unsigned long>(bytes.size()), photo_.data, size.width,
                         static_cast<int>(photo_.step), size.height, TJPF_BGR, TJFLAG_ACCURATEDCT) == 0;
}
