// The augmented export (eight rotations/flips of every image, encoded at quality 90) against the
// way a Python user typically does it with PIL, run by this program on the same files.
// Usage: bench_augment [image-count]   (default 40 images of 12 megapixels, 10 polygons each)
#include "formats/augmented/augmented_coco_export.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "app/open_folder_command.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/silent_ui.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Wall-clock and processor seconds (all threads of this process).
struct Cost {
    double wall = 0;
    double cpu = 0;
};

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

template <typename Work>
Cost measure(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = processorSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            processorSeconds() - startCpu};
}

struct CodecTimes {
    double decode = 0;  // per image
    double encode = 0;  // one picture
};

CodecTimes codecTimes(const fs::path& folder, const std::vector<std::string>& names)
{
    CodecTimes t;
    JpegEncoder encoder;
    for (const std::string& name : names) {
        const auto bytes = readFileBytes(folder / name);
        PlanarPicture picture;
        t.decode += measure([&] { picture = decodeJpegPlanar(bytes); }).cpu;
        t.encode += measure([&] { encoder.encode(picture, 90); }).cpu;
    }
    t.decode /= static_cast<double>(names.size());
    t.encode /= static_cast<double>(names.size());
    return t;
}

// The open folder with 10 polygons of 12 vertices on every image.
Workspace annotatedFolder(const fs::path& images, const fs::path& program)
{
    Workspace ws;
    ws.direxe = program;
    fs::create_directories(program);
    SilentUi ui;
    if (loadImageFolder(ws, ui, images) != Outcome::Done)
        std::exit(1);
    for (auto& image : ws.imagesContent)
        for (int k = 0; k < 10; ++k) {
            tpolygon p{{}, "class " + std::to_string(k % 3)};
            for (int v = 0; v < 12; ++v)
                p.points.push_back({300 + 350 * k + (v % 4) * 60, 200 + 250 * k + (v / 4) * 80 + (v % 2) * 30});
            image.polygones.push_back(p);
        }
    return ws;
}

// The whole polygons export up to a complete work folder (the folder dialog is cancelled, so the
// copy to a destination is left out, as the reference writes one folder only).
Cost ours(Workspace& ws, unsigned threads)
{
    SilentUi ui;
    const Cost cost = measure([&] { exportCocoPolygonsAugmented(ws, ui, threads); });
    if (ui.failed)
        std::exit(1);
    return cost;
}

// Runs the Python script; a wall time below zero when it could not run.
Cost reference(const fs::path& folder, const fs::path& output)
{
    fs::remove_all(output);
    fs::create_directories(output);
    const std::string command = std::string("/usr/bin/python3 '") + TRACEWELL_BENCH_DIR + "/augment_reference.py' '" +
                                folder.string() + "' '" + output.string() + "'";
    Cost cost{-1, -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return cost;
    char line[256] = {};
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        if (std::sscanf(line, "%lf %lf", &cost.wall, &cost.cpu) != 2)
            cost = {-1, -1};
    if (pclose(pipe) != 0)
        cost = {-1, -1};
    fs::remove_all(output);
    return cost;
}

void printPerImage(const char* what, Cost cost, int count)
{
    std::printf("%-52s %7.1f ms per image (processor %.1f ms)\n", what, cost.wall / count * 1e3,
                cost.cpu / count * 1e3);
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const fs::path root = fs::temp_directory_path() / "tracewell-bench-augment";
    fs::remove_all(root);
    const fs::path images = root / "images";
    const auto names = writeGeneratedJpegs(images, count);
    std::printf("%d JPEGs of 4000x3000 with 10 polygons each, %.1f MB each, %u cores\n", count,
                static_cast<double>(fs::file_size(images / names[0])) / 1e6, cores);

    const CodecTimes codec = codecTimes(images, names);
    const double ideal = (codec.decode + 8 * codec.encode) / cores;
    std::printf("decode alone %.1f ms per image, one encode alone %.1f ms (processor time)\n", codec.decode * 1e3,
                codec.encode * 1e3);
    std::printf("ideal, (1 decode + 8 encodes) / %u cores: %.1f ms per image\n", cores, ideal * 1e3);

    Workspace ws = annotatedFolder(images, root / "program");
    const Cost single = ours(ws, 1);
    const Cost all = ours(ws, cores);
    fs::remove_all(root / "program");
    printPerImage("ours (whole polygons export), 1 thread:", single, count);
    printPerImage("ours (whole polygons export), one thread per core:", all, count);
    std::printf("ours against the ideal: %.0f%%\n", 100 * ideal / (all.wall / count));

    const Cost python = reference(images, root / "reference");
    fs::remove_all(root);
    if (python.wall < 0) {
        std::printf("reference: /usr/bin/python3 with PIL could not run (scripts/install-deps installs it)\n");
        return 1;
    }
    printPerImage("reference, Python PIL transpose + save(quality=90):", python, count);
    std::printf("ours is %.2f times faster than the reference (%.2f with 1 thread); %.2f times less processor time\n",
                python.wall / all.wall, python.wall / single.wall, python.cpu / all.cpu);
    return 0;
}
