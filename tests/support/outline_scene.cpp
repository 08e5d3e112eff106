/*
 * Builds a synthetic photo of one object on a cluttered background and records the object's true
 * outline; it also provides helpers to thin a polygon and to compare two polygons.
 * makeOutlineScene takes every choice from one std::mt19937 seeded with `seed`, and seeds OpenCV's
 * global generator too, so cv::randn noise repeats as well. The picture is built in float
 * blue-green-red: background and clutter, then the object blended in through an antialiased mask,
 * then blur and noise, then conversion to 8 bits. The same 720 outline samples feed both the mask
 * and the drawn polygon, so the drawn vertices lie near the edge that was painted.
 */
#include "support/outline_scene.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace tracewell {

namespace {

// Smooth noise with features about `cell` pixels wide, values around 0 with spread 1.
cv::Mat smoothNoise(int width, int height, int cell)
{
    // The grid has one value per `cell` pixels plus two spare, and at least 2x2 so the cubic
    // resize has points to work from; for example, width 100 with cell 40 gives 4 columns.
    cv::Mat coarse(std::max(2, height / cell + 2), std::max(2, width / cell + 2), CV_32FC3);
    cv::randn(coarse, 0, 1);
    cv::Mat fine;
    cv::resize(coarse, fine, cv::Size(width, height), 0, 0, cv::INTER_CUBIC);
    return fine;
}

cv::Mat texture(std::mt19937& random, int width, int height, cv::Scalar base, double strength)
{
    std::uniform_int_distribution<int> cell(6, 40);
    cv::Mat result(height, width, CV_32FC3, base);
    // The texture has two layers: broad blobs 6 to 40 pixels wide at full strength, and grain near
    // pixel size at a third of that strength.
    result += smoothNoise(width, height, cell(random)) * strength;
    result += smoothNoise(width, height, 2) * (strength / 3);
    return result;
}

cv::Scalar randomColour(std::mt19937& random)
{
    // Channels stay between 40 and 215, which leaves room for the texture and noise added on top
    // before 0 or 255 is reached.
    std::uniform_real_distribution<double> channel(40, 215);
    return {channel(random), channel(random), channel(random)};
}

}  // namespace

OutlineScene makeOutlineScene(uint32_t seed, int width, int height)
{
    std::mt19937 random(seed);
    // smoothNoise and the sensor noise draw from OpenCV's own generator rather than from `random`,
    // so it needs this seed for the picture to repeat.
    cv::setRNGSeed(static_cast<int>(seed));
    std::uniform_real_distribution<double> unit(0, 1);
    OutlineScene scene;

    // Background: texture and clutter (other shapes' edges the path must not take).
    const cv::Scalar backgroundColour = randomColour(random);
    cv::Mat picture = texture(random, width, height, backgroundColour, 6 + 14 * unit(random));
    const int shorter = std::min(width, height);
    // Six filled ellipses are placed anywhere in the frame, with semi-axes of 3% to 15% of the
    // shorter side; they are painted before the object, so the object covers any that overlap it.
    for (int i = 0; i < 6; ++i) {
        const cv::Point centre(static_cast<int>(unit(random) * width), static_cast<int>(unit(random) * height));
        const cv::Size axes(static_cast<int>(shorter * (0.03 + 0.12 * unit(random))),
                            static_cast<int>(shorter * (0.03 + 0.12 * unit(random))));
        cv::ellipse(picture, centre, axes, 180 * unit(random), 0, 360, randomColour(random), -1, cv::LINE_AA);
    }

    // The object: a wavy blob, or a star-shaped polygon with sharp corners, its colour some contrast
    // away from the background's.
    const double radius = shorter * (0.1 + 0.18 * unit(random));
    // The centre is moved at most 10% of the shorter side away from the middle of the picture.
    const cv::Point2d centre(width / 2.0 + (unit(random) - 0.5) * shorter * 0.2,
                             height / 2.0 + (unit(random) - 0.5) * shorter * 0.2);
    constexpr int harmonics = 12;
    double amplitude[harmonics] = {};
    double phase[harmonics] = {};
    // Harmonics 0 and 1 stay zero. Each amplitude is below 0.4/k, so the sum of all ten is below
    // 0.81, and the radius factor never drops below about 0.19.
    for (int k = 2; k < harmonics; ++k) {
        amplitude[k] = unit(random) * 0.4 / k;
        phase[k] = unit(random) * 2 * M_PI;
    }
    const bool cornered = unit(random) < 0.5;
    // The count is 5 plus the floor of a value in [0, 6), so between 5 and 10 corners; each sits
    // at 0.6 to 1.1 times the radius.
    std::vector<double> cornerRadius(5 + static_cast<std::size_t>(unit(random) * 6));
    for (double& r : cornerRadius)
        r = 0.6 + 0.5 * unit(random);
    // The radius at `angle`: the harmonics' sum, or the straight edge between two corners.
    const auto radiusAt = [&](double angle) {
        if (!cornered) {
            double r = 1;
            for (int k = 2; k < harmonics; ++k)
                r += amplitude[k] * std::cos(k * angle + phase[k]);
            return r;
        }
        const double sector = 2 * M_PI / static_cast<double>(cornerRadius.size());
        // The sector that holds `angle` picks corners i and i+1, and the modulo wraps the last
        // sector back to corner 0. With 5 corners each sector is 72°, so 100° falls between
        // corners 1 and 2.
        const std::size_t i = static_cast<std::size_t>(angle / sector) % cornerRadius.size();
        const std::size_t j = (i + 1) % cornerRadius.size();
        const cv::Point2d a(cornerRadius[i] * std::cos(i * sector), cornerRadius[i] * std::sin(i * sector));
        const cv::Point2d b(cornerRadius[j] * std::cos((i + 1) * sector), cornerRadius[j] * std::sin((i + 1) * sector));
        const cv::Point2d ray(std::cos(angle), std::sin(angle));
        const cv::Point2d edge = b - a;
        // This solves a + t·edge = s·ray for s with 2D cross products, which gives the distance
        // along the ray to the straight edge: cross(a, edge) / cross(ray, edge).
        return (a.x * edge.y - a.y * edge.x) / (ray.x * edge.y - ray.y * edge.x);
    };
    constexpr int samples = 720;
    constexpr int supersample = 4;
    std::vector<cv::Point> fine;
    for (int i = 0; i < samples; ++i) {
        const double angle = 2 * M_PI * i / samples;
        const double r = radiusAt(angle);
        const cv::Point2d p(centre.x + radius * r * std::cos(angle), centre.y + radius * r * std::sin(angle));
        scene.outline.push_back(p);
        // Coordinates are scaled by 4 for the supersampled mask and by 16 for fillPoly's 4
        // fractional bits (its shift argument), so sub-pixel positions survive the rounding.
        fine.emplace_back(static_cast<int>(std::lround(p.x * supersample * 16)),
                          static_cast<int>(std::lround(p.y * supersample * 16)));
    }
    cv::Mat bigMask = cv::Mat::zeros(height * supersample, width * supersample, CV_8U);
    cv::fillPoly(bigMask, std::vector<std::vector<cv::Point>>{fine}, 255, cv::LINE_8, 4);
    cv::Mat alpha;
    // Area averaging of the 4x binary mask gives each pixel the share of it inside the object;
    // after the /255 this is an alpha from 0 to 1, soft along the rim.
    cv::resize(bigMask, alpha, cv::Size(width, height), 0, 0, cv::INTER_AREA);
    alpha.convertTo(alpha, CV_32F, 1 / 255.0);
    // Alpha gets three channels so it can multiply the colour planes element by element in the
    // blend below.
    cv::cvtColor(alpha, alpha, cv::COLOR_GRAY2BGR);

    const double contrast = 18 + 60 * unit(random);
    cv::Vec3d direction(unit(random) - 0.5, unit(random) - 0.5, unit(random) - 0.5);
    // This is a random unit direction in colour space, and 1e-9 keeps the division finite. The
    // offset added below has length contrast·√3 before the clamp to 20..235, which can shorten it.
    direction /= cv::norm(direction) + 1e-9;
    cv::Scalar objectColour = backgroundColour;
    for (int c = 0; c < 3; ++c)
        objectColour[c] = std::clamp(objectColour[c] + contrast * direction[c] * std::sqrt(3.0), 20.0, 235.0);
    cv::Mat object = texture(random, width, height, objectColour, 4 + 10 * unit(random));
    // The stripes are painted over the whole object layer, but only the part inside the mask
    // survives the blend.
    if (unit(random) < 0.5) {  // stripes inside: edges that run across the object
        const int gap = 8 + static_cast<int>(20 * unit(random));
        for (int y = 0; y < height; y += gap)
            cv::line(object, {0, y}, {width, y + gap}, objectColour * 0.8, 2, cv::LINE_AA);
    }
    const cv::Mat ones(height, width, CV_32FC3, cv::Scalar::all(1));
    // The blend gives background where alpha is 0, object where it is 1, and a mix along the
    // antialiased edge.
    picture = picture.mul(ones - alpha) + object.mul(alpha);

    // A lens's softness and a sensor's noise.
    cv::GaussianBlur(picture, picture, cv::Size(), 0.8);
    cv::Mat noise(height, width, CV_32FC3);
    cv::randn(noise, 0, 2 + 5 * unit(random));
    picture += noise;
    // convertTo saturates, so noise that pushes a value outside 0..255 is clipped.
    picture.convertTo(scene.picture, CV_8UC3);

    // A person's polygon: vertices along the outline, each within a pixel of it.
    std::uniform_real_distribution<double> spacing(6, 14);
    std::uniform_int_distribution<int> jitter(-1, 1);
    double walked = 0;
    double next = 0;
    // A vertex is placed whenever the arc length walked reaches `next`; the next one then follows
    // after 6 to 14 more pixels. Each coordinate is jittered by -1, 0 or +1.
    for (int i = 0; i < samples; ++i) {
        const cv::Point2d& p = scene.outline[static_cast<std::size_t>(i)];
        if (walked >= next) {
            scene.drawn.push_back({static_cast<int32_t>(std::lround(p.x)) + jitter(random),
                                   static_cast<int32_t>(std::lround(p.y)) + jitter(random)});
            next = walked + spacing(random);
        }
        // The modulo includes the closing segment from the last sample back to the first.
        walked += cv::norm(scene.outline[static_cast<std::size_t>((i + 1) % samples)] - p);
    }
    return scene;
}

std::vector<TPoint> everyThirdVertex(const std::vector<TPoint>& polygon)
{
    std::vector<TPoint> thinned;
    // This keeps indices 0, 3, 6 and so on: 10 vertices become 4 (0, 3, 6, 9), and an empty
    // polygon stays empty.
    for (std::size_t i = 0; i < polygon.size(); i += 3)
        thinned.push_back(polygon[i]);
    return thinned;
}

double polygonIoU(const std::vector<TPoint>& a, const std::vector<TPoint>& b, int width, int height)
{
    // Each polygon is rasterised as 1s on a zero grid the size of the picture; fillPoly clips any
    // part that falls outside.
    const auto mask = [&](const std::vector<TPoint>& polygon) {
        cv::Mat m = cv::Mat::zeros(height, width, CV_8U);
        std::vector<cv::Point> ring;
        for (const TPoint& p : polygon)
            ring.emplace_back(p.X, p.Y);
        cv::fillPoly(m, std::vector<std::vector<cv::Point>>{ring}, 1);
        return m;
    };
    const cv::Mat ma = mask(a);
    const cv::Mat mb = mask(b);
    const double both = cv::countNonZero(ma & mb);
    const double either = cv::countNonZero(ma | mb);
    // Two empty masks count as a perfect match (1), which avoids dividing by zero.
    return either > 0 ? both / either : 1;
}

}  // namespace tracewell
