/*
 * Makes deterministic test pictures and writes them to disk. rampPicture computes every sample
 * from its position and channel, writePicture saves a picture through OpenCV in the format its
 * extension picks, and writeMixedImageFolder uses both to fill a folder with seven files, the last
 * a JPEG made by the JPEG fixtures.
 */
#include "support/image_fixtures.hpp"

#include "support/jpeg_fixtures.hpp"

#include <opencv2/imgcodecs.hpp>

#include <stdexcept>

namespace tracewell {

cv::Mat rampPicture(int width, int height, int bits, int channels)
{
    cv::Mat picture(height, width, CV_MAKETYPE(bits == 16 ? CV_16U : CV_8U, channels));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                // value = 7x + 31y + 67c; 8-bit keeps value mod 256, while 16-bit stores value *
                // 97 mod 65536 to use the wider range. Example: x 2, y 1, channel 1 gives 112,
                // stored as 112 or as 10864.
                const int value = 7 * x + 31 * y + 67 * c;
                if (bits == 16)
                    picture.ptr<uint16_t>(y)[x * channels + c] = static_cast<uint16_t>(value * 97 % 65536);
                else
                    picture.ptr<uint8_t>(y)[x * channels + c] = static_cast<uint8_t>(value % 256);
            }
    return picture;
}

void writePicture(const std::filesystem::path& file, const cv::Mat& picture)
{
    // A WebP quality above 100 makes OpenCV write lossless WebP; the flag does nothing for other
    // formats. A failed write throws.
    if (!cv::imwrite(file.string(), picture, {cv::IMWRITE_WEBP_QUALITY, 101}))
        throw std::runtime_error("cannot write " + file.string());
}

std::vector<MixedImage> writeMixedImageFolder(const std::filesystem::path& folder)
{
    const std::vector<MixedImage> images = {
        {"a.png", 21, 13}, {"b16.png", 17, 11}, {"c.webp", 19, 23}, {"d.tif", 15, 9},
        {"e16.TIFF", 12, 14}, {"f.bmp", 25, 10}, {"g.jpg", 32, 16},
    };
    // Six entries, one for each non-JPEG file, matched to images by position.
    const int bits[] = {8, 16, 8, 8, 16, 8};
    const int channels[] = {3, 1, 3, 1, 3, 3};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const MixedImage& image = images[i];
        // The last entry, g.jpg, is a grey JPEG with a red marker in its corner, not a ramp.
        if (i + 1 == images.size())
            writeBytes(folder / image.name, jpegBytes(markedPicture(image.width, image.height, 0, 0)));
        else
            writePicture(folder / image.name, rampPicture(image.width, image.height, bits[i], channels[i]));
    }
    return images;
}

}  // namespace tracewell
