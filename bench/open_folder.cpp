// Opening a folder of large JPEGs against the naive way of decoding every file in full.
// Usage: bench_open_folder [image-count]   (default 100 images of 12 megapixels)
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "app/open_folder_command.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/silent_ui.hpp"
#include "support/stopwatch.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Loads the folder into a fresh workspace. Any outcome other than Done ends the process with
// status 1, so a failed open never reports a time.
double openSeconds(const fs::path& folder)
{
    Workspace ws;
    SilentUi ui;
    const auto start = std::chrono::steady_clock::now();
    if (loadImageFolder(ws, ui, folder) != Outcome::Done)
        std::exit(1);
    return secondsSince(start);
}

// Reads every entry in the folder and decodes it in full, discarding each picture.
double naiveSeconds(const fs::path& folder)
{
    const auto start = std::chrono::steady_clock::now();
    for (const auto& entry : fs::directory_iterator(folder))
        decodeJpeg(readFileBytes(entry.path()));
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const fs::path root = fs::temp_directory_path() / "tracewell-bench-open-folder";
    fs::remove_all(root);
    const fs::path plain = root / "plain";
    const fs::path tagged = root / "tagged";

    std::printf("generating %d JPEGs of 4000x3000...\n", count);
    const auto names = writeGeneratedJpegs(plain, count);
    // Both folders hold the same file names, so the tagged run opens the same set of files.
    fs::copy(plain, tagged);
    // A few files carry orientation 6 and are rewritten on opening.
    const auto upright = readFileBytes(plain / names[0]);
    // At most five files are tagged, spread evenly. With count 100 they are indices 0, 20, 40, 60
    // and 80; with count 3 they are 0, 1 and 2.
    const int taggedCount = std::min(count, 5);
    for (int i = 0; i < taggedCount; ++i)
        writeBytes(tagged / names[static_cast<std::size_t>(i * count / taggedCount)], withExifOrientation(upright, 6));
    std::printf("file size: %zu bytes\n", upright.size());

    const double naive = naiveSeconds(plain);
    const double ours = openSeconds(plain);
    std::printf("naive full decode of every file: %.3f s\n", naive);
    std::printf("our opening, no orientation tags: %.4f s  -> %.0f times faster\n", ours, naive / ours);
    // The tagged run is compared with the same naive time, which was measured on the untagged
    // folder.
    const double oursTagged = openSeconds(tagged);
    std::printf("our opening, %d of %d files with tag 6 (rewritten): %.3f s  -> %.1f times faster\n", taggedCount,
                count, oursTagged, naive / oursTagged);
    fs::remove_all(root);
    return 0;
}
