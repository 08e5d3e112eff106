#include "stencilor/png_encoder.hpp"

#include "support/case_name.hpp"
#include "support/jpeg_fixtures.hpp"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace tracewell;

namespace {

// Every pixel different, every value 0..255 present in each channel.
cv::Mat gradient(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            image.at<cv::Vec3b>(y, x) = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i % 256),
                                         static_cast<uint8_t>(i * 7)};
        }
    return image;
}

// A photo as the rasteriser gets it: decoded from a JPEG of quality 90.
cv::Mat photo(int width, int height)
{
    const std::vector<uint8_t> jpeg = jpegBytes(photoLikePicture(width, height, 3), 90);
    return cv::imdecode(jpeg, cv::IMREAD_COLOR);
}

// Red at 40 % over the photo inside two shapes, the photo unchanged around them.
cv::Mat redOverlay(int width, int height)
{
    cv::Mat image = photo(width, height);
    cv::Mat red(image.size(), CV_8UC3, cv::Scalar(0, 0, 255));
    cv::Mat blended;
    cv::addWeighted(red, 0.6, image, 0.4, 0, blended);
    cv::Mat inside = cv::Mat::zeros(image.size(), CV_8UC1);
    cv::circle(inside, {width / 3, height / 2}, height / 3, cv::Scalar(255), cv::FILLED);
    cv::rectangle(inside, cv::Rect(width / 2, height / 5, width / 3, height / 2), cv::Scalar(255), cv::FILLED);
    blended.copyTo(image, inside);
    return image;
}

// White shapes on black, the default mask.
cv::Mat binary(int width, int height)
{
    cv::Mat image = cv::Mat::zeros(height, width, CV_8UC3);
    cv::fillPoly(image, std::vector<std::vector<cv::Point>>{{{10, 10}, {width - 20, height / 3}, {width / 2, height - 5}}},
                 cv::Scalar::all(255));
    cv::circle(image, {width / 4, height / 4}, height / 6, cv::Scalar::all(255), cv::FILLED);
    return image;
}

std::vector<uint8_t> openCvPng(const cv::Mat& image)
{
    std::vector<uint8_t> bytes;
    cv::imencode(".png", image, bytes);
    return bytes;
}

struct PngCase {
    const char* name;
    std::function<cv::Mat()> image;
    bool compareSize;  // content big enough for the size of the compressed data to be what counts
};

class PngEncoderWrites : public testing::TestWithParam<PngCase> {};

}  // namespace

// What readers get from our file is what they got from imwrite's: an 8-bit colour PNG with the
// same pixels, no more than 10 % bigger. Each case goes through one encoder, which keeps its
// buffers from the case before.
TEST_P(PngEncoderWrites, ThePixelsOpenCvWritesInAFileAtMostTenPercentBigger)
{
    static PngEncoder encoder;
    const cv::Mat image = GetParam().image();
    const std::vector<uint8_t> ours = encoder.encode(image);

    ASSERT_GE(ours.size(), 33u);
    EXPECT_EQ(std::string(ours.begin() + 12, ours.begin() + 16), "IHDR");
    EXPECT_EQ(ours[24], 8) << "bits per channel";
    EXPECT_EQ(ours[25], 2) << "colour type: RGB";
    const cv::Mat decoded = cv::imdecode(ours, cv::IMREAD_UNCHANGED);
    const cv::Mat before = cv::imdecode(openCvPng(image), cv::IMREAD_UNCHANGED);
    ASSERT_EQ(decoded.type(), CV_8UC3);
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_EQ(cv::norm(decoded, before, cv::NORM_INF), 0);
    EXPECT_EQ(cv::norm(decoded, image, cv::NORM_INF), 0);
    if (GetParam().compareSize) {
        EXPECT_LE(static_cast<double>(ours.size()), 1.10 * static_cast<double>(openCvPng(image).size()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Images, PngEncoderWrites,
    testing::Values(PngCase{"every value in each channel", [] { return gradient(48, 32); }, false},
                    PngCase{"one pixel", [] { return gradient(1, 1); }, false},
                    PngCase{"one column", [] { return gradient(1, 70); }, false},
                    PngCase{"one row", [] { return gradient(301, 1); }, false},
                    PngCase{"flat colour", [] { return cv::Mat(150, 200, CV_8UC3, cv::Scalar(7, 99, 250)); }, true},
                    PngCase{"white shapes on black", [] { return binary(640, 480); }, true},
                    PngCase{"red overlay on a photo", [] { return redOverlay(640, 480); }, true},
                    // Several IDAT chunks of compressed data.
                    PngCase{"photo of 2.4 megapixels", [] { return photo(1800, 1350); }, true}),
    CaseName{});

TEST(PngEncoder, RefusesAnImageThatIsNotThreeChannelsOfEightBits)
{
    PngEncoder encoder;
    EXPECT_THROW(encoder.encode(cv::Mat(4, 4, CV_8UC1, cv::Scalar(0))), std::invalid_argument);
    EXPECT_THROW(encoder.encode(cv::Mat(4, 4, CV_16UC3, cv::Scalar::all(0))), std::invalid_argument);
    EXPECT_THROW(encoder.encode(cv::Mat()), std::invalid_argument);
}
