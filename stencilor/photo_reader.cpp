#include "stencilor/photo_reader.hpp"

#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"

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
    if (!decodeJpeg(file))
        photo_ = cv::imread(file.string(), cv::IMREAD_COLOR);
    return photo_;
}

bool PhotoReader::decodeJpeg(const std::filesystem::path& file)
{
    if (handle_ == nullptr)
        return false;
    std::vector<uint8_t> bytes;
    try {
        bytes = tracewell::readFileBytes(file);
    } catch (const std::exception&) {
        return false;
    }
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle_, bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colourspace) != 0)
        return false;
    // imread converts CMYK its own way and turns the picture upright from its EXIF orientation.
    if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK || tracewell::readExifOrientation(file) > 1)
        return false;
    photo_.create(height, width, CV_8UC3);
    // The decoder's defaults (accurate integer DCT, smooth upsampling) are imread's. A warning
    // (a truncated file, say) fails here: imread then decides what such a file gives.
    return tjDecompress2(handle_, bytes.data(), static_cast<unsigned long>(bytes.size()), photo_.data, width,
                         static_cast<int>(photo_.step), height, TJPF_BGR, TJFLAG_ACCURATEDCT) == 0;
}
