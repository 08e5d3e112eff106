/*
 * Draws random shape pictures and writes them as JPEGs, keeping each shape's true box. Every
 * choice comes from the caller's std::mt19937, and shapePicture reseeds OpenCV's generator from it
 * so the background noise follows the same seed. The background is a horizontal colour ramp plus
 * Gaussian noise. On top of it go up to five shapes that do not touch, in colours far from the
 * base.
 */
#include "support/shape_pictures.hpp"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tracewell {

namespace {

int uniformInt(std::mt19937& random, int from, int to)  // [from, to)
{
    // std::uniform_int_distribution includes both ends, hence to - 1: uniformInt(r, 0, 256) gives
    // 0..255.
    return std::uniform_int_distribution<int>(from, to - 1)(random);
}

double uniform(std::mt19937& random, double from, double to)
{
    return std::uniform_real_distribution<double>(from, to)(random);
}

cv::Scalar randomColour(std::mt19937& random)
{
    return cv::Scalar(uniformInt(random, 0, 256), uniformInt(random, 0, 256), uniformInt(random, 0, 256));
}

bool apart(const cv::Rect& a, const cv::Rect& b)
{
    // Boxes are apart only with a gap of at least 2 pixels on one axis. If a box's x + width is
    // 50, one starting at 51 counts as touching it, while one starting at 52 does not.
    return a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y || b.y + b.height + 2 <= a.y;
}

}  // namespace

ShapePicture shapePicture(std::mt19937& random, int width, int height)
{
    const cv::Scalar base = randomColour(random);
    cv::Mat ramp(height, width, CV_32FC3);
    const cv::Vec3f slope(static_cast<float>(uniform(random, -30, 30)), static_cast<float>(uniform(random, -30, 30)),
                          static_cast<float>(uniform(random, -30, 30)));
    for (int x = 0; x < width; ++x) {
        // t runs from -1 at the left column to 1 at the right, so each channel varies by at most
        // ±30 around the base; a picture one pixel wide uses t = 0.
        const float t = width > 1 ? -1.0f + 2.0f * static_cast<float>(x) / static_cast<float>(width - 1) : 0.0f;
        const cv::Vec3f value = cv::Vec3f(static_cast<float>(base[0]), static_cast<float>(base[1]), static_cast<float>(base[2])) + slope * t;
        for (int y = 0; y < height; ++y)
            ramp.at<cv::Vec3f>(y, x) = value;
    }
    cv::Mat noise(height, width, CV_32FC3);
    // Seeding cv::theRNG from `random` makes cv::randn repeat for the same seed.
    cv::theRNG().state = random();
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(uniform(random, 4, 18)));
    ShapePicture made;
    cv::Mat(ramp + noise).convertTo(made.picture, CV_8UC3);

    const int sideLimit = std::min(width, height);
    // One to five shapes are tried, with 20 placements each before one is skipped. The first
    // always fits, since there is nothing to keep away from yet.
    const int count = uniformInt(random, 1, 6);
    for (int n = 0; n < count; ++n) {
        cv::Rect box;
        bool placed = false;
        for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
            // The side is 10% to 32% of the shorter dimension, and the box lies wholly inside the
            // picture.
            const int side = static_cast<int>(uniform(random, 0.1, 0.32) * sideLimit);
            box = cv::Rect(uniformInt(random, 0, width - side), uniformInt(random, 0, height - side), side, side);
            placed = std::all_of(made.objects.begin(), made.objects.end(), [&](const ShapeObject& o) { return apart(box, o.box); });
        }
        if (!placed)
            continue;
        cv::Scalar colour = randomColour(random);
        // The colour is redrawn until its summed channel distance from the base is at least 150.
        while (std::abs(colour[0] - base[0]) + std::abs(colour[1] - base[1]) + std::abs(colour[2] - base[2]) < 150)
            colour = randomColour(random);
        const int kind = uniformInt(random, 0, 3);
        const int side = box.width;
        if (kind == 0) {
            cv::circle(made.picture, {box.x + side / 2, box.y + side / 2}, side / 2, colour, cv::FILLED, cv::LINE_AA);
        } else if (kind == 1) {
            cv::rectangle(made.picture, box, colour, cv::FILLED);
        } else {
            // The triangle's apex is at the top middle and its base runs along the bottom row of
            // the box.
            const std::vector<cv::Point> corners{{box.x + side / 2, box.y}, {box.x, box.y + side - 1}, {box.x + side - 1, box.y + side - 1}};
            cv::fillPoly(made.picture, std::vector<std::vector<cv::Point>>{corners}, colour, cv::LINE_AA);
        }
        made.objects.push_back({kind, box});
    }
    return made;
}

std::vector<std::vector<ShapeObject>> writeShapePictures(const std::filesystem::path& folder, int count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<std::vector<ShapeObject>> objects;
    for (int i = 0; i < count; ++i) {
        // Picture i depends only on the seed and the pictures before it, so a larger `count` keeps
        // the earlier ones the same.
        const int width = uniformInt(random, 112, 360), height = uniformInt(random, 112, 360);
        ShapePicture made = shapePicture(random, width, height);
        char name[32];
        std::snprintf(name, sizeof name, "shapes_%04d.jpg", i);
        // Names are zero-padded to four digits, so they sort in order, and objects[i] belongs to
        // shapes_i.
        cv::imwrite((folder / name).string(), made.picture, {cv::IMWRITE_JPEG_QUALITY, 95});
        objects.push_back(std::move(made.objects));
    }
    return objects;
}

std::filesystem::path prelabelModel(const std::string& name)
{
    return std::filesystem::path(PRELABEL_MODELS_DIR) / name;
}

}  // namespace tracewell
