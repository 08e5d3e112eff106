// The rasteriser against its floor, and its lookup-table blend against the per-pixel formula.
// Usage: bench_stencilor [image-count]   (default 50 JPEGs of 12 megapixels, 20 polygons each)
//
// (a) stencilor, started as tracewell starts it, per image, against OpenCV alone reading each
//     JPEG and writing it as PNG: the cost no rasteriser can avoid. Target: at most 1.15 times.
// (b) The blend of one image with the tables against the per-pixel double formula; the results
//     are compared byte for byte.
#include "masks/mask_export_command.hpp"
#include "masks/program_launch.hpp"
#include "shell/file_io.hpp"
#include "stencilor/blend_tables.hpp"
#include "support/jpeg_fixtures.hpp"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int polygonsPerImage = 20;

double secondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Irregular star-like shapes of 10 to 40 vertices, 100 to 700 pixels across, some overlapping.
std::string polygonFile(std::mt19937& random, int width, int height)
{
    std::uniform_int_distribution<int> cx(0, width - 1), cy(0, height - 1), vertices(10, 40), radius(50, 350);
    std::uniform_real_distribution<double> wobble(0.5, 1.0);
    std::vector<std::string> lines;
    for (int p = 0; p < polygonsPerImage; ++p) {
        const int x = cx(random), y = cy(random), n = vertices(random), r = radius(random);
        std::string line;
        for (int v = 0; v < n; ++v) {
            const double angle = 2 * M_PI * v / n;
            const double d = r * wobble(random);
            line += std::to_string(x + static_cast<int>(d * std::cos(angle))) + "|" +
                    std::to_string(y + static_cast<int>(d * std::sin(angle))) + "|";
        }
        lines.push_back(line);
    }
    return joinLinesCrLf(lines);
}

void writeJob(const fs::path& job, int count, const std::string& params)
{
    fs::create_directories(job / "polygons");
    fs::create_directories(job / "masks");
    const std::vector<std::string> names = writeGeneratedJpegs(job / "images", count);
    std::mt19937 random(12345);
    for (const std::string& name : names)
        writeFileAtomically(job / "polygons" / (name + ".txt"), polygonFile(random, 4000, 3000));
    writeFileAtomically(job / "images.txt", joinLinesCrLf(names));
    writeFileAtomically(job / "params.txt", params);
}

double floorSeconds(const fs::path& job, const fs::path& out)
{
    fs::remove_all(out);
    fs::create_directories(out);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& entry : fs::directory_iterator(job / "images")) {
        const cv::Mat image = cv::imread(entry.path().string(), cv::IMREAD_COLOR);
        cv::imwrite((out / (entry.path().stem().string() + ".png")).string(), image);
    }
    return secondsSince(start);
}

double stencilorSeconds(const fs::path& job)
{
    fs::remove_all(job / "masks");
    fs::create_directories(job / "masks");
    const auto start = std::chrono::steady_clock::now();
    const ProgramOutcome run = LanceAppliAttenteFin(stencilorBesideExecutable(), job, {}, true);
    const double seconds = secondsSince(start);
    if (!run.succeeded()) {
        std::fprintf(stderr, "stencilor failed: %s%s\n", run.startError.c_str(), run.errors.c_str());
        std::exit(1);
    }
    return seconds;
}

// The blend as a direct per-pixel computation in double precision.
void formulaBlend(const MaskParams& p, const cv::Mat& mask, cv::Mat& image)
{
    const double tm = p.maskTransparency / 100.0, tb = p.backgroundTransparency / 100.0;
    const double inside[3] = {double(p.maskColour.b), double(p.maskColour.g), double(p.maskColour.r)};
    const double outside[3] = {double(p.backgroundColour.b), double(p.backgroundColour.g), double(p.backgroundColour.r)};
    for (int y = 0; y < image.rows; ++y) {
        uint8_t* pixel = image.ptr<uint8_t>(y);
        const uint8_t* side = mask.ptr<uint8_t>(y);
        for (int x = 0; x < image.cols; ++x, pixel += 3) {
            const bool in = side[x] == 255;
            const double t = in ? tm : tb;
            const double* layer = in ? inside : outside;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<uint8_t>(std::clamp(std::round(layer[c] * (1 - t) + pixel[c] * t), 0.0, 255.0));
        }
    }
}

template <typename Blend>
double bestOf(int rounds, const cv::Mat& source, cv::Mat& result, Blend blend)
{
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        result = source.clone();
        const auto start = std::chrono::steady_clock::now();
        blend(result);
        best = std::min(best, secondsSince(start));
    }
    return best;
}

void compareBlends(const fs::path& job, const MaskParams& params)
{
    const fs::path first = *fs::directory_iterator(job / "images");
    const cv::Mat source = cv::imread(first.string(), cv::IMREAD_COLOR);
    cv::Mat mask = cv::Mat::zeros(source.size(), CV_8UC1);
    cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{{{500, 500}, {3000, 400}, {2500, 2500}, {800, 2000}}},
                 cv::Scalar(255));
    cv::Mat byTables, byFormula;
    const double tables = bestOf(5, source, byTables, [&](cv::Mat& image) {
        applyBlend(makeBlendTables(params), mask, image);
    });
    const double formula = bestOf(5, source, byFormula, [&](cv::Mat& image) { formulaBlend(params, mask, image); });
    const bool same = cv::norm(byTables, byFormula, cv::NORM_INF) == 0;
    std::printf("(b) blend of one %dx%d image: tables %.1f ms, per-pixel double formula %.1f ms -> %.1f times "
                "faster; results identical: %s\n",
                source.cols, source.rows, tables * 1e3, formula * 1e3, formula / tables, same ? "yes" : "NO");
    if (!same)
        std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const fs::path root = fs::temp_directory_path() / "tracewell-bench-stencilor";
    fs::remove_all(root);
    // Red masks at 40 %, the photo dimmed to 70 % outside: every pixel changes, as in real use.
    MaskParams params;
    params.maskColour = {0, 0, 255};
    params.maskTransparency = 40;
    params.backgroundTransparency = 70;
    std::printf("generating %d JPEGs of 4000x3000 with %d polygons each...\n", count, polygonsPerImage);
    writeJob(root / "job", count, "255,0,0\r\n0,0,0\r\n40\r\n70\r\n");

    double floor = 1e9, ours = 1e9;
    for (int round = 0; round < 2; ++round) {
        floor = std::min(floor, floorSeconds(root / "job", root / "floor"));
        ours = std::min(ours, stencilorSeconds(root / "job"));
    }
    std::printf("(a) per image: stencilor %.1f ms, floor (imread + imwrite PNG) %.1f ms -> ratio %.3f "
                "(target at most 1.15)\n",
                ours / count * 1e3, floor / count * 1e3, ours / floor);
    compareBlends(root / "job", params);
    fs::remove_all(root);
    return 0;
}
