// The rasteriser against a user's script, against its floor, and its parts against what they
// replace.
// Usage: bench_stencilor [image-count]   (default 16 JPEGs of 12 megapixels, 20 polygons each)
//
// (a) stencilor's whole run, started once as tracewell starts it, against a Python script with
//     OpenCV (masks_reference.py) run on two processes as a user would on two cores: red at 40 %
//     over the photos. Target: at least 2 times faster. The masks of both are compared pixel for
//     pixel, and their sizes (the script's are imwrite's default encoding).
// (b) stencilor's whole run against the single-threaded floor: OpenCV alone reading each JPEG and
//     writing the mask with imwrite, one image after the other. The PNG encoder's time depends on
//     what it encodes, so three usual settings are measured: binary masks, an overlay on the
//     unchanged photo, and every pixel blended.
// (c) The encoding of one mask per setting: ours against imwrite's default, time and size.
// (d) The blend of one image with the tables against the per-pixel double formula; the results
//     are compared byte for byte.
#include "masks/mask_export_command.hpp"
#include "masks/program_launch.hpp"
#include "io/file_io.hpp"
#include "stencilor/blend_tables.hpp"
#include "stencilor/job_text.hpp"
#include "stencilor/png_encoder.hpp"
#include "stencilor/polygon_lines.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/stopwatch.hpp"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

constexpr int polygonsPerImage = 20;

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

std::vector<std::string> writeJob(const fs::path& job, int count)
{
    fs::create_directories(job / "polygons");
    fs::create_directories(job / "masks");
    const std::vector<std::string> names = writeGeneratedJpegs(job / "images", count);
    std::mt19937 random(12345);
    for (const std::string& name : names)
        writeFileAtomically(job / "polygons" / (name + ".txt"), polygonFile(random, 4000, 3000));
    return names;
}

struct Setting {
    const char* name;
    MaskParams params;
};

std::string paramsText(const MaskParams& p)
{
    const auto colour = [](const Bgr& c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    return joinLinesCrLf({colour(p.maskColour), colour(p.backgroundColour), std::to_string(p.maskTransparency),
                          std::to_string(p.backgroundTransparency)});
}

// OpenCV alone reading each JPEG and writing, as PNG, the mask stencilor makes with those settings
// (made untimed): only reading and encoding are counted.
double floorSeconds(const fs::path& job, const std::vector<std::string>& names, const fs::path& out,
                    const MaskParams& content)
{
    fs::remove_all(out);
    fs::create_directories(out);
    double seconds = 0;
    for (const std::string& name : names) {
        cv::Mat image;
        seconds += secondsOf([&] { image = cv::imread((job / "images" / name).string(), cv::IMREAD_COLOR); });
        cv::Mat mask = cv::Mat::zeros(image.size(), CV_8UC1);
        const fs::path polygons = job / "polygons" / (name + ".txt");
        const auto lines = readLines(polygons, std::cerr).value_or(std::vector<std::string>{});
        for (std::size_t i = 0; i < lines.size(); ++i)
            cv::fillPoly(mask, std::vector<Contour>{parsePolygonLine(lines[i], polygons, i)}, cv::Scalar(255));
        applyBlend(makeBlendTables(content), mask, image);
        seconds += secondsOf([&] { cv::imwrite((out / (fs::path(name).stem().string() + ".png")).string(), image); });
    }
    return seconds;
}

void writeJobLists(const fs::path& job, const std::vector<std::string>& names, const MaskParams& params)
{
    writeFileAtomically(job / "params.txt", paramsText(params));
    writeFileAtomically(job / "images.txt", joinLinesCrLf(names));
}

double stencilorSeconds(const fs::path& job, const std::vector<std::string>& names, const MaskParams& params)
{
    writeJobLists(job, names, params);
    fs::remove_all(job / "masks");
    fs::create_directories(job / "masks");
    ProgramOutcome run;
    const double seconds = secondsOf([&] { run = LanceAppliAttenteFin(stencilorProgram(), job, {}, true); });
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
        best = std::min(best, secondsOf([&] { blend(result); }));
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
    std::printf("(d) blend of one %dx%d image: tables %.1f ms, per-pixel double formula %.1f ms -> %.1f times "
                "faster; results identical: %s\n",
                source.cols, source.rows, tables * 1e3, formula * 1e3, formula / tables, same ? "yes" : "NO");
    if (!same)
        std::exit(1);
}

// Runs the Python script into `output`; the seconds it measured itself (images only) and those of
// the whole process (with the interpreter's start and OpenCV's import).
struct ScriptRun {
    double images = 0;
    double process = 0;
};

ScriptRun scriptSeconds(const fs::path& job, const fs::path& output)
{
    fs::remove_all(output);
    fs::create_directories(output);
    const std::string command = std::string("/usr/bin/python3 '") + TRACEWELL_BENCH_DIR + "/masks_reference.py' '" +
                                job.string() + "' '" + output.string() + "'";
    ScriptRun run;
    run.process = secondsOf([&] {
        FILE* pipe = popen(command.c_str(), "r");
        char line[256] = {};
        bool read = false;
        while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr)
            read = std::sscanf(line, "%lf", &run.images) == 1;
        if (pipe == nullptr || pclose(pipe) != 0 || !read) {
            std::fprintf(stderr, "the reference script failed: %s\n(python3-opencv is installed by scripts/install-deps)\n",
                         command.c_str());
            std::exit(1);
        }
    });
    return run;
}

// Masks of the same names in both folders: how many decode to the same pixels, and the bytes of each.
struct MaskComparison {
    std::size_t samePixels = 0;
    std::uintmax_t oursBytes = 0;
    std::uintmax_t theirBytes = 0;
};

MaskComparison compareMasks(const fs::path& ours, const fs::path& theirs, const std::vector<std::string>& names)
{
    MaskComparison c;
    for (const std::string& name : names) {
        const std::string file = fs::path(name).stem().string() + ".png";
        const cv::Mat a = cv::imread((ours / file).string(), cv::IMREAD_UNCHANGED);
        const cv::Mat b = cv::imread((theirs / file).string(), cv::IMREAD_UNCHANGED);
        if (!a.empty() && a.type() == b.type() && a.size() == b.size() && cv::norm(a, b, cv::NORM_INF) == 0)
            ++c.samePixels;
        c.oursBytes += fs::file_size(ours / file);
        c.theirBytes += fs::file_size(theirs / file);
    }
    return c;
}

void againstScript(const fs::path& root, const std::vector<std::string>& names, const MaskParams& params)
{
    // Best of two runs each, in the order script, stencilor, stencilor, script: a change of the
    // machine's load weighs on both.
    const fs::path job = root / "job";
    writeJobLists(job, names, params);
    ScriptRun script{1e9, 1e9};
    double ours = 1e9;
    for (int k = 0; k < 4; ++k) {
        if (k == 0 || k == 3) {
            const ScriptRun run = scriptSeconds(job, root / "script");
            script = {std::min(script.images, run.images), std::min(script.process, run.process)};
        } else {
            ours = std::min(ours, stencilorSeconds(job, names, params));
        }
    }
    const MaskComparison c = compareMasks(job / "masks", root / "script", names);
    std::printf("(a) red at 40 %% over %zu photos of 12 megapixels, on %u cores:\n", names.size(),
                std::thread::hardware_concurrency());
    std::printf("      Python + OpenCV on two processes %.2f s (%.2f s with its start), stencilor %.2f s with its "
                "start\n      -> %.2f times faster (target at least 2)\n",
                script.images, script.process, ours, script.images / ours);
    std::printf("      masks with the same pixels: %zu of %zu; files %.1f MB against imwrite's %.1f MB (%.3f)\n",
                c.samePixels, names.size(), c.oursBytes / 1e6, c.theirBytes / 1e6,
                static_cast<double>(c.oursBytes) / static_cast<double>(c.theirBytes));
}

// The mask of the first image with `params`, encoded by imwrite's default and by ours.
void compareEncoders(const fs::path& job, const Setting& setting)
{
    const fs::path first = job / "images" / "img_0.jpg";
    cv::Mat image = cv::imread(first.string(), cv::IMREAD_COLOR);
    cv::Mat mask = cv::Mat::zeros(image.size(), CV_8UC1);
    const fs::path polygons = job / "polygons" / "img_0.jpg.txt";
    const auto lines = readLines(polygons, std::cerr).value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < lines.size(); ++i)
        cv::fillPoly(mask, std::vector<Contour>{parsePolygonLine(lines[i], polygons, i)}, cv::Scalar(255));
    applyBlend(makeBlendTables(setting.params), mask, image);
    std::vector<uint8_t> theirs;
    PngEncoder encoder;
    double imencodeTime = 1e9, oursTime = 1e9;
    std::size_t oursSize = 0;
    for (int r = 0; r < 3; ++r) {
        imencodeTime = std::min(imencodeTime, secondsOf([&] { cv::imencode(".png", image, theirs); }));
        oursTime = std::min(oursTime, secondsOf([&] { oursSize = encoder.encode(image).size(); }));
    }
    std::printf("    %s:\n      imwrite %.0f ms %.2f MB, ours %.0f ms %.2f MB -> %.2f times faster, size %.3f\n",
                setting.name, imencodeTime * 1e3, theirs.size() / 1e6, oursTime * 1e3, oursSize / 1e6,
                imencodeTime / oursTime, static_cast<double>(oursSize) / static_cast<double>(theirs.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16;
    const fs::path root = fs::temp_directory_path() / "tracewell-bench-stencilor";
    fs::remove_all(root);
    const Setting settings[] = {
        {"binary masks, white on black", {{255, 255, 255}, {0, 0, 0}, 0, 0}},
        {"red overlay at 40 % on the unchanged photo", {{0, 0, 255}, {0, 0, 0}, 40, 100}},
        {"red at 40 %, photo dimmed to 70 %: every pixel blended", {{0, 0, 255}, {0, 0, 0}, 40, 70}},
    };
    std::printf("generating %d JPEGs of 4000x3000 with %d polygons each...\n", count, polygonsPerImage);
    const std::vector<std::string> names = writeJob(root / "job", count);

    againstScript(root, names, settings[1].params);

    // The machine may be shared: which of the two runs goes first alternates between settings, so
    // a change of load does not always weigh on the same one.
    std::printf("(b) whole run of %d images, stencilor on %u cores against the single-threaded floor\n", count,
                std::thread::hardware_concurrency());
    for (std::size_t s = 0; s < std::size(settings); ++s) {
        const MaskParams& params = settings[s].params;
        double floor = 0, ours = 0;
        for (int k = 0; k < 2; ++k) {
            if ((k + s) % 2 == 0)
                floor = floorSeconds(root / "job", names, root / "floor", params);
            else
                ours = stencilorSeconds(root / "job", names, params);
        }
        std::printf("    %s:\n      floor %.1f s, stencilor %.1f s -> %.2f times faster\n", settings[s].name, floor,
                    ours, floor / ours);
    }
    std::printf("(c) encoding of one mask of 12 megapixels, imwrite's default against ours\n");
    for (const Setting& setting : settings)
        compareEncoders(root / "job", setting);
    compareBlends(root / "job", settings[2].params);
    fs::remove_all(root);
    return 0;
}
