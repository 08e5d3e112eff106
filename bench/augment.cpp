// The augmented export (eight rotations/flips of every image, encoded at quality 90) against the
// way a Python user typically does it with PIL, run by this program on the same files.
// Usage: bench_augment [image-count]   (default 40 images of 12 megapixels, 10 polygons each)
#include "formats/augmented_pictures.hpp"
#include "shell/file_io.hpp"
#include "shell/jpeg_codec.hpp"
#include "support/jpeg_fixtures.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

double secondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct CodecTimes {
    double decode = 0;  // per image
    double encode = 0;  // one picture
};

CodecTimes codecTimes(const fs::path& folder, const std::vector<std::string>& names)
{
    CodecTimes t;
    for (const std::string& name : names) {
        const auto bytes = readFileBytes(folder / name);
        auto start = std::chrono::steady_clock::now();
        const PlanarPicture picture = decodeJpegPlanar(bytes);
        t.decode += secondsSince(start);
        start = std::chrono::steady_clock::now();
        encodeJpeg(picture, 90);
        t.encode += secondsSince(start);
    }
    t.decode /= static_cast<double>(names.size());
    t.encode /= static_cast<double>(names.size());
    return t;
}

double oursSeconds(const fs::path& folder, const std::vector<std::string>& names, const fs::path& output,
                   unsigned threads)
{
    fs::remove_all(output);
    fs::create_directories(output);
    const auto start = std::chrono::steady_clock::now();
    writeAugmentedPictures(folder, names, output, threads, {[](std::size_t) {}, [](std::size_t, int32_t) {}});
    return secondsSince(start);
}

double referenceSeconds(const fs::path& folder, const fs::path& output)
{
    fs::remove_all(output);
    fs::create_directories(output);
    const std::string command = std::string("/usr/bin/python3 '") + TRACEWELL_BENCH_DIR + "/augment_reference.py' '" +
                                folder.string() + "' '" + output.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char line[256] = {};
    double seconds = -1;
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        seconds = std::atof(line);
    return pclose(pipe) == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const fs::path root = fs::temp_directory_path() / "tracewell-bench-augment";
    fs::remove_all(root);
    const fs::path images = root / "images";
    fs::create_directories(images);
    const auto names = writeGeneratedJpegs(images, count);
    std::printf("%d JPEGs of 4000x3000, %.1f MB each\n", count,
                static_cast<double>(fs::file_size(images / names[0])) / 1e6);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());

    const CodecTimes codec = codecTimes(images, names);
    const double ideal = (codec.decode + 8 * codec.encode) / cores;
    std::printf("decode alone: %.1f ms per image; one encode alone: %.1f ms\n", codec.decode * 1e3,
                codec.encode * 1e3);
    std::printf("ideal (1 decode + 8 encodes) / %u cores: %.1f ms per image\n", cores, ideal * 1e3);

    const double single = oursSeconds(images, names, root / "ours", 1) / count;
    const double ours = oursSeconds(images, names, root / "ours", cores) / count;
    std::printf("ours, 1 thread: %.1f ms per image\n", single * 1e3);
    std::printf("ours, %u threads: %.1f ms per image (%.0f%% of the ideal)\n", cores, ours * 1e3,
                100 * ideal / ours);
    fs::remove_all(root / "ours");

    const double reference = referenceSeconds(images, root / "reference");
    if (reference < 0) {
        std::printf("reference: /usr/bin/python3 with PIL could not run (scripts/install-deps installs it)\n");
        fs::remove_all(root);
        return 1;
    }
    std::printf("reference, Python PIL transpose + save(quality=90): %.1f ms per image\n", reference / count * 1e3);
    std::printf("ours is %.2f times faster than the reference (%.2f with 1 thread)\n", reference / count / ours,
                reference / count / single);
    fs::remove_all(root);
    return 0;
}
