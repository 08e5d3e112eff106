// COCO polygons export and import on a large workspace, against Python's json module on the same
// file in the same run: a bare json.load (a parse that builds nothing of ours) and json.dump of the
// loaded document; then the round trip (import and export, target at least 8 times Python's load
// and dump), in this process and as `tracewell-batch convert` COCO to COCO, a process of its own
// that also opens the folder. Also an image holding 5,000 polygons against the same polygons
// spread over 100 images, which shows the import's duplicate test does not grow with the polygons
// of one image. Last, the round trip of what was imported, written back over the file it came from
// (ids, members and every number as read), for the same polygons in whole pixels and with
// fractions, each against Python's load and dump of its file: the fractions should cost us no
// more of the ratio than they cost Python.
// Usage: bench_json_formats [image-count]   (default 2000 images; 50 polygons of 20 vertices and 25
// points per image)
#include "formats/coco/coco_export.hpp"
#include "formats/coco/coco_import.hpp"
#include "io/app_folder.hpp"
#include "masks/program_launch.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/one_image_workspace.hpp"
#include "support/silent_ui.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

constexpr int imageWidth = 1024;
constexpr int imageHeight = 768;

double bestSeconds(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

struct Random {
    uint32_t state = 2463534242u;
    int below(int n)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % static_cast<uint32_t>(n));
    }
};

// `polygonsPerImage` polygons of 20 vertices (jittered circles inside the picture) and
// `pointsPerImage` points on each of the first `imageCount` images of `names`; with `fractions`,
// every vertex off the pixel grid by hundredths, as converters write them.
Workspace generatedWorkspace(const fs::path& folder, const std::vector<std::string>& names, std::size_t imageCount,
                             int polygonsPerImage, int pointsPerImage, bool fractions = false)
{
    Workspace ws = imagesWorkspace(folder, names);
    Random random;
    for (std::size_t i = 0; i < imageCount; ++i) {
        for (int j = 0; j < polygonsPerImage; ++j) {
            tpolygon p{{}, "class " + std::to_string(j % 10)};
            const int cx = 40 + random.below(imageWidth - 80);
            const int cy = 40 + random.below(imageHeight - 80);
            const int radius = 10 + random.below(25);
            for (int k = 0; k < 20; ++k) {
                const double angle = k * 2 * M_PI / 20;
                TPoint v{cx + static_cast<int32_t>(std::lround(radius * std::cos(angle))) + random.below(3),
                         cy + static_cast<int32_t>(std::lround(radius * std::sin(angle))) + random.below(3)};
                if (fractions) {
                    v.X += random.below(100) / 100.0;
                    v.Y += random.below(100) / 100.0;
                }
                p.points.push_back(v);
            }
            ws.imagesContent[i].polygones.push_back(std::move(p));
        }
        for (int k = 0; k < pointsPerImage; ++k)
            ws.pointsImages[i].points.push_back(
                {{random.below(imageWidth), random.below(imageHeight)}, "keypoint " + std::to_string(k % 5), 0});
    }
    return ws;
}

Workspace withoutPolygons(Workspace ws)
{
    for (auto& image : ws.imagesContent)
        image.polygones.clear();
    ws.classesPolygones.clear();
    return ws;
}

std::size_t polygonCount(const Workspace& ws)
{
    std::size_t count = 0;
    for (const auto& image : ws.imagesContent)
        count += image.polygones.size();
    return count;
}

void exportTo(Workspace& ws, const fs::path& file)
{
    SilentUi ui;
    ui.file = file;
    if (exportCocoPolygons(ws, ui) != Outcome::Done)
        std::exit(1);
}

// Imports `file` into a fresh copy of `start` made outside the timing; checks what came in.
double importSeconds(const Workspace& start, const fs::path& file, std::size_t expectedPolygons)
{
    Workspace ws;
    SilentUi ui;
    ui.file = file;
    const double seconds = bestSeconds(3, [&] { ws = start; }, [&] {
        if (importCocoPolygons(ws, ui) != Outcome::Done)
            std::exit(1);
    });
    if (polygonCount(ws) != expectedPolygons) {
        std::fprintf(stderr, "import gave %zu polygons, not %zu\n", polygonCount(ws), expectedPolygons);
        std::exit(1);
    }
    return seconds;
}

// Imports `file` into a fresh copy of `start`, then exports what came in over it; the best of three.
double roundTripSeconds(const Workspace& start, const fs::path& file, const fs::path& out)
{
    Workspace ws;
    SilentUi ui;
    return bestSeconds(3, [&] { ws = start; }, [&] {
        ui.file = file;
        if (importCocoPolygons(ws, ui) != Outcome::Done)
            std::exit(1);
        exportTo(ws, out);
    });
}

// Runs a Python snippet that prints the seconds it measured itself; the best of three runs.
double pythonSeconds(const std::string& script, const std::vector<fs::path>& files)
{
    std::string command = "python3 -c '" + script + "'";
    for (const auto& file : files)
        command += " '" + file.string() + "'";
    double best = 1e300;
    for (int r = 0; r < 3; ++r) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1 || pclose(pipe) != 0) {
            std::fprintf(stderr, "python3 failed: %s\n", command.c_str());
            std::exit(1);
        }
        best = std::min(best, seconds);
    }
    return best;
}

// `tracewell-batch convert FOLDER --from coco FILE --to coco OUT`, the best of three runs.
double convertSeconds(const fs::path& folder, const fs::path& file, const fs::path& out)
{
    double best = 1e300;
    for (int r = 0; r < 3; ++r) {
        fs::remove(out);
        ProgramOutcome run;
        const auto start = std::chrono::steady_clock::now();
        run = LanceAppliAttenteFin(companionProgram("tracewell-batch"), folder.parent_path(),
                                   {"convert", folder.string(), "--from", "coco", file.string(), "--to", "coco",
                                    out.string()},
                                   true);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!run.succeeded()) {
            std::fprintf(stderr, "tracewell-batch convert failed: %s%s\n", run.startError.c_str(), run.errors.c_str());
            std::exit(1);
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(100, std::atoi(argv[1])) : 2000;
    const fs::path root = fs::temp_directory_path() / "tracewell-bench-json-formats";
    fs::remove_all(root);
    const fs::path folder = root / "images";
    std::printf("generating %d JPEGs of %dx%d...\n", count, imageWidth, imageHeight);
    const auto names = writeGeneratedJpegs(folder, count, imageWidth, imageHeight);

    Workspace full = generatedWorkspace(folder, names, names.size(), 50, 25);
    const std::size_t polygons = polygonCount(full);
    const fs::path file = root / "coco.json";
    const double exportTime = bestSeconds(3, [] {}, [&] { exportTo(full, file); });
    std::printf("workspace: %d images, %zu polygons of 20 vertices, %d points; coco.json %.1f MB\n", count, polygons,
                count * 25, fs::file_size(file) / 1e6);

    const double importTime = importSeconds(withoutPolygons(full), file, polygons);
    const double reimportTime = importSeconds(full, file, polygons);
    const std::string timed = "import json,sys,time; t=time.perf_counter(); ";
    const double pythonLoad = pythonSeconds(timed + "json.load(open(sys.argv[1])); print(time.perf_counter()-t)", {file});
    const double pythonDump = pythonSeconds(
        "import json,sys,time; d=json.load(open(sys.argv[1])); t=time.perf_counter(); "
        "json.dump(d,open(sys.argv[2],\"w\")); print(time.perf_counter()-t)",
        {file, root / "python.json"});

    std::printf("\nour COCO export (sizes from %d JPEG headers, document, write): %.3f s\n", count, exportTime);
    std::printf("python3 json.dump of the same document:                       %.3f s  -> ours %.1f times faster\n",
                pythonDump, pythonDump / exportTime);
    std::printf("our COCO import into empty images (parse, polygons, duplicate and bounds tests): %.3f s\n", importTime);
    std::printf("our COCO import again over the same polygons (every one a duplicate):          %.3f s\n", reimportTime);
    std::printf("python3 json.load of the same file, building nothing:                          %.3f s"
                "  -> ours %.2f times faster\n",
                pythonLoad, pythonLoad / importTime);

    const double python = pythonLoad + pythonDump;
    std::printf("\nround trip, import then export, in this process: %.3f s against Python's load and dump %.3f s\n"
                "  -> %.1f times faster (target at least 8)\n",
                importTime + exportTime, python, python / (importTime + exportTime));
    const double convert = convertSeconds(folder, file, root / "converted.json");
    std::printf("tracewell-batch convert COCO to COCO, the whole process (start, folder, import, export): %.3f s\n"
                "  -> %.1f times faster than Python's load and dump\n",
                convert, python / convert);

    // 5,000 polygons in one image against 5,000 over 100 images: equal times mean no quadratic test.
    const std::vector<std::string> hundred(names.begin(), names.begin() + 100);
    Workspace crowded = generatedWorkspace(folder, hundred, 1, 5000, 0);
    Workspace spread = generatedWorkspace(folder, hundred, 100, 50, 0);
    const fs::path crowdedFile = root / "crowded.json";
    const fs::path spreadFile = root / "spread.json";
    exportTo(crowded, crowdedFile);
    exportTo(spread, spreadFile);
    const double crowdedTime = importSeconds(withoutPolygons(crowded), crowdedFile, 5000);
    const double spreadTime = importSeconds(withoutPolygons(spread), spreadFile, 5000);
    const double crowdedAgain = importSeconds(crowded, crowdedFile, 5000);
    std::printf("\nimport of 5,000 polygons in one image:        %.4f s (%.4f s again, all duplicates)\n", crowdedTime,
                crowdedAgain);
    std::printf("import of 5,000 polygons over 100 images:     %.4f s  -> ratio %.2f\n", spreadTime,
                crowdedTime / spreadTime);

    // The round trip of a file written back over itself, whole pixels and fractions.
    std::printf("\nround trip of %zu polygons written back over their file (import, then export of what came in):\n", polygons);
    for (const bool fractions : {false, true}) {
        Workspace work = generatedWorkspace(folder, names, names.size(), 50, 0, fractions);
        const fs::path source = root / (fractions ? "fractions.json" : "whole.json");
        exportTo(work, source);
        const double ours = roundTripSeconds(withoutPolygons(work), source, root / "back.json");
        const double theirs =
            pythonSeconds(timed + "json.dump(json.load(open(sys.argv[1])),open(sys.argv[2],\"w\")); print(time.perf_counter()-t)",
                          {source, root / "python.json"});
        std::printf("  %-14s %.1f MB: ours %.3f s, Python's load and dump %.3f s  -> %.1f times faster\n",
                    fractions ? "fractions" : "whole pixels", fs::file_size(source) / 1e6, ours, theirs, theirs / ours);
    }
    fs::remove_all(root);
    return 0;
}
