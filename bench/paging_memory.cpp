// Memory while paging through a folder of large photos as the window does (the core's picture
// cache: the image shown and its two neighbours, prepared on a worker), against what three
// decoded pictures take: the process's resident memory must stay bounded whatever the number of
// photos paged through.
// Usage: bench_paging_memory [photo-count] [zoom-percent]   (default 500 photos of 12 megapixels at
// 100 %, where a picture is the whole photo)
#include "io/picture_cache.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/resident_memory.hpp"
#include "support/stopwatch.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tracewell;

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(3, std::atoi(argv[1])) : 500;
    const int zoom = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 100) : 100;
    const fs::path folder = fs::temp_directory_path() / "tracewell-bench-paging";
    fs::remove_all(folder);
    std::printf("generating %d JPEGs of 4000x3000...\n", count);
    const auto names = writeGeneratedJpegs(folder, count, 4000, 3000);
    const Resident before = resident();

    PictureCache cache;
    cache.setFolder(folder, names);
    double pictureMegabytes = 0;
    double highest = 0;  // resident memory after each photo, at its highest
    const double seconds = secondsOf([&] {
        for (int i = 0; i < count; ++i) {
            const DrawnPicture drawn = cache.picture(i, zoom);
            pictureMegabytes = static_cast<double>(drawn.picture->width()) * drawn.picture->height() * sizeof(uint32_t) / (1024 * 1024);
            const Resident now = resident();
            highest = std::max(highest, now.now);
            if (i + 1 == 1 || i + 1 == 10 || (i + 1) % 100 == 0 || i + 1 == count)
                std::printf("  after %4d photos: resident %6.0f MB (process peak %6.0f MB)\n", i + 1, now.now,
                            now.peak);
        }
        cache.waitUntilIdle();
    });
    const Resident after = resident();
    const double three = 3 * pictureMegabytes;
    std::printf("paged through %d photos at %d %% in %.1f s (%.0f ms a photo)\n", count, zoom, seconds,
                seconds / count * 1e3);
    std::printf("resident before %.0f MB, highest after a photo %.0f MB, at the end %.0f MB (process peak %.0f MB, "
                "with the making of the photos)\n",
                before.now, highest, after.now, after.peak);
    std::printf("pictures: %.0f MB each, three %.0f MB; highest above the start %.0f MB -> %.2f times three pictures\n",
                pictureMegabytes, three, highest - before.now, (highest - before.now) / three);
    fs::remove_all(folder);
    return 0;
}
