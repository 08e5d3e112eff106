// Export and import of YOLO polygon text for a folder of large JPEGs, against what a naive build
// pays just to learn the image sizes: decoding every image once.
// Usage: bench_text_formats [image-count]   (default 300 images of 12 megapixels, 20 polygons each)
#include "formats/yolo_polygons/yolo_polygons.hpp"
#include "io/file_io.hpp"
#include "io/jpeg_codec.hpp"
#include "model/workspace.hpp"
#include "support/jpeg_fixtures.hpp"
#include "support/silent_ui.hpp"
#include "support/stopwatch.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// 4000 by 3000 is the 12 megapixels of the default run, and the reference below decodes each image
// at this full size.
constexpr int width = 4000;
constexpr int height = 3000;
constexpr int polygonsPerImage = 20;

// Gives every named image 20 polygons of 4 to 30 vertices, each vertex anywhere in the frame and
// each class drawn from the five listed. The fixed seed 7 gives the same shapes on every run, so
// timings compare across runs.
Workspace annotatedWorkspace(const fs::path& folder, const std::vector<std::string>& names)
{
    Workspace ws;
    ws.directory = folder;
    ws.classesPolygones = {"road", "car", "traffic light", "person", "bike"};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, width - 1);
    std::uniform_int_distribution<int> y(0, height - 1);
    std::uniform_int_distribution<int> vertices(4, 30);
    std::uniform_int_distribution<std::size_t> classe(0, ws.classesPolygones.size() - 1);
    for (const std::string& name : names) {
        ws.images.push_back(name);
        timagesPolygons image;
        for (int k = 0; k < polygonsPerImage; ++k) {
            tpolygon polygon{{}, ws.classesPolygones[classe(random)]};
            for (int v = vertices(random); v > 0; --v)
                polygon.points.push_back({x(random), y(random)});
            image.polygones.push_back(std::move(polygon));
        }
        ws.imagesContent.push_back(std::move(image));
    }
    // Only polygons are filled, but the point and rectangle lists are sized to one entry per image
    // so that all per-image lists line up with images.
    ws.pointsImages.resize(ws.images.size());
    ws.rectangles.resize(ws.images.size());
    return ws;
}

// Compares image by image and polygon by polygon, both vertices and class, so a reordering counts
// as a difference. It walks the images of `a` and expects `b` to hold as many; in main both come
// from the same workspace.
bool samePolygons(const Workspace& a, const Workspace& b)
{
    for (std::size_t i = 0; i < a.imagesContent.size(); ++i) {
        const auto& pa = a.imagesContent[i].polygones;
        const auto& pb = b.imagesContent[i].polygones;
        if (pa.size() != pb.size())
            return false;
        for (std::size_t k = 0; k < pa.size(); ++k)
            if (pa[k].points != pb[k].points || pa[k].classe != pb[k].classe)
                return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // A count that atoi cannot read gives 0, and max turns it into 1, so names[0] below always
    // exists.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const fs::path root = fs::temp_directory_path() / "tracewell-bench-text-formats";
    // Removes leftovers of an earlier run, so the folder holds only this run's files.
    fs::remove_all(root);
    const fs::path images = root / "images";

    std::printf("generating %d JPEGs of %dx%d...\n", count, width, height);
    const auto names = writeGeneratedJpegs(images, count, width, height);
    std::printf("file size: %ju bytes, %d polygons per image\n", static_cast<uintmax_t>(fs::file_size(images / names[0])),
                polygonsPerImage);

    const Workspace annotated = annotatedWorkspace(images, names);
    SilentUi ui;

    // The decoded pictures are thrown away; only the time to decode every image once is kept as
    // the yardstick.
    const double reference = secondsOf([&] {
        for (const std::string& name : names)
            decodeJpeg(readFileBytes(images / name));
    });
    std::printf("reference, decoding every image once: %.3f s\n", reference);

    ui.folder = root;
    const double exportTime = secondsOf([&] { exportYoloPolygons(annotated, ui); });
    // SilentUi::error sets failed, so an export that reported an error ends the run before any
    // timing is printed.
    if (ui.failed)
        return 1;
    std::printf("our export: %.4f s  -> %.0f times faster than the decodes alone (target: 20)\n", exportTime,
                reference / exportTime);

    // The copy keeps the images, classes and folder, and only the polygons are cleared, so the
    // compare after import shows what the import alone brought back.
    Workspace imported = annotated;
    for (auto& image : imported.imagesContent)
        image.polygones.clear();
    // The import is pointed at the yolo_polygons folder under the export root.
    ui.folder = root / "yolo_polygons";
    const double importTime = secondsOf([&] { importYoloPolygons(imported, ui); });
    std::printf("our import: %.4f s  -> %.0f times faster than the decodes alone\n", importTime,
                reference / importTime);
    std::printf("round trip gives the same polygons: %s\n", samePolygons(annotated, imported) ? "yes" : "NO");

    fs::remove_all(root);
    // The exit code repeats the round-trip check: 1 when any polygon differs.
    return samePolygons(annotated, imported) ? 0 : 1;
}
