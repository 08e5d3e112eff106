// Pre-labelling a folder with the committed shape detector, as `tracewell-batch prelabel` runs it
// (pictures decoded on a thread of their own while the model runs), against a Python script
// running the same model with cv2.dnn one picture at a time, run by this program on the same
// files: images per second, whether the boxes are the same, and the memory over many images.
// Usage: bench_prelabel [image-count] [memory-image-count]   (default 150 photos of 1600 × 1200,
// then 1,000 smaller pictures for the memory)
#include "model/workspace.hpp"
#include "prelabel/prelabel_command.hpp"
#include "prelabel/prelabel_pass.hpp"
#include "support/one_image_workspace.hpp"
#include "support/resident_memory.hpp"
#include "support/shape_pictures.hpp"
#include "support/silent_ui.hpp"
#include "support/stopwatch.hpp"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <variant>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Writes `count` generated JPEGs at quality 90 and returns their bare names. The fixed seed makes
// every call with the same count and size produce the same pictures, so repeated runs and both
// programs see identical files.
std::vector<std::string> writePhotos(const fs::path& folder, int count, int width, int height)
{
    fs::create_directories(folder);
    std::mt19937 random(5);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[32];
        // Zero-padded names keep lexical order equal to index order, up to photo_9999.
        std::snprintf(name, sizeof name, "photo_%04d.jpg", i);
        cv::imwrite((folder / name).string(), shapePicture(random, width, height).picture, {cv::IMWRITE_JPEG_QUALITY, 90});
        names.push_back(name);
    }
    return names;
}

// "name class left top right bottom" per box, sorted, as the reference writes them.
std::set<std::string> boxLines(const Workspace& ws, const std::vector<std::string>& kinds)
{
    std::set<std::string> lines;
    for (std::size_t i = 0; i < ws.images.size(); ++i)
        for (const trectangle& r : ws.rectangles[i].rectangles) {
            // The class number is the position of the class in `kinds`; a class not listed there
            // gets kinds.size(), for example 3 with the three shape names.
            const auto kind = std::find(kinds.begin(), kinds.end(), r.classe) - kinds.begin();
            std::ostringstream line;
            line << ws.images[i] << ' ' << kind << ' ' << r.topleft.X << ' ' << r.topleft.Y << ' ' << r.bottomright.X
                 << ' ' << r.bottomright.Y;
            // A set sorts the lines and merges duplicates, so the counts below are of distinct box
            // lines.
            lines.insert(line.str());
        }
    return lines;
}

// Runs the Python script; a wall time below zero when it could not run.
double reference(const fs::path& model, const fs::path& folder, const fs::path& boxes)
{
    const std::string command = std::string("/usr/bin/python3 '") + TRACEWELL_BENCH_DIR + "/prelabel_reference.py' '" +
                                model.string() + "' '" + folder.string() + "' '" + boxes.string() + "'";
    double wall = -1, cpu = -1;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char line[256] = {};
    // Every output line is parsed; one that is not two numbers sets the wall time to -1, so only
    // the script's last line decides the result.
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        if (std::sscanf(line, "%lf %lf", &wall, &cpu) != 2)
            wall = -1;
    // A non-zero exit status also counts as a failed run, whatever was printed.
    return pclose(pipe) == 0 ? wall : -1;
}

void measureMemory(const fs::path& model, const fs::path& folder, int count)
{
    const std::vector<std::string> names = writePhotos(folder, count, 640, 480);
    // std::get throws if loading returned its other alternative rather than a Detector.
    auto loaded = Detector::load(model, std::nullopt, 1);
    Detector& detector = std::get<Detector>(loaded);
    // Image indices 0 to n-1, so the pass covers every written picture.
    std::vector<int32_t> images(names.size());
    for (std::size_t i = 0; i < images.size(); ++i)
        images[i] = static_cast<int32_t>(i);
    const double before = resident().now;
    double atTenth = 0, highest = 0;
    int done = 0;
    // Resident memory is sampled only inside the callback, so `highest` is the highest value seen
    // at those moments, not the true peak between them.
    runPrelabelPass(detector, folder, names, images, {}, [&](PictureDetections) {
        const double now = resident().now;
        highest = std::max(highest, now);
        // With 1,000 pictures `atTenth` is taken at the 100th callback; the max keeps the target
        // at least 1.
        if (++done == std::max(1, count / 10))
            atTenth = now;
        return true;
    });
    std::printf("memory over %d pictures of 640 × 480: resident %.0f MB before, %.0f MB after a tenth, "
                "%.0f MB at the end, %.0f MB at the highest\n",
                count, before, atTenth, resident().now, highest);
}

}  // namespace

int main(int argc, char** argv)
{
    // std::atoi gives 0 for a non-number, so a bad argument falls to the minimum of 1 image (10
    // for the memory count).
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 150;
    const int memoryCount = argc > 2 ? std::max(10, std::atoi(argv[2])) : 1000;
    const fs::path root = fs::temp_directory_path() / "tracewell-bench-prelabel";
    // Clears files left by an earlier run, so stale photos or boxes cannot enter the comparison.
    fs::remove_all(root);
    const fs::path model = prelabelModel("shapes-yolo-columns.onnx");
    const std::vector<std::string> names = writePhotos(root / "photos", count, 1600, 1200);
    std::printf("%d JPEGs of 1600 × 1200, the shape detector (%s)\n", count, model.filename().c_str());

    Workspace ws = imagesWorkspace(root / "photos", names);
    SilentUi ui;
    EditingContext context{ws, ui, nullptr};
    PrelabelRequest request;
    request.model = model;
    const double ours = secondsOf([&] { prelabelFolder(context, request); });
    if (ui.failed)
        return 1;
    std::printf("ours (decoding beside the model):     %6.1f images per second\n", count / ours);

    const double python = reference(model, root / "photos", root / "reference-boxes.txt");
    if (python < 0) {
        std::printf("reference: /usr/bin/python3 with OpenCV could not run (scripts/install-deps installs it)\n");
        return 1;
    }
    std::printf("reference (cv2.dnn, one at a time):   %6.1f images per second\n", count / python);
    // The ratio is the reference time over ours: 30 s against 10 s prints 3.00.
    std::printf("ours is %.2f times faster than the reference\n", python / ours);

    // The order circle, square, triangle gives class numbers 0, 1 and 2 in the lines.
    const std::set<std::string> mine = boxLines(ws, {"circle", "square", "triangle"});
    std::set<std::string> theirs;
    std::ifstream boxes(root / "reference-boxes.txt");
    for (std::string line; std::getline(boxes, line);)
        theirs.insert(line);
    std::size_t same = 0;
    // Both are sets, so each of our lines matches at most once and `same` never exceeds either
    // size.
    for (const std::string& line : mine)
        same += theirs.count(line);
    std::printf("boxes: ours %zu, reference %zu, the same %zu\n", mine.size(), theirs.size(), same);

    // The memory run writes its own 640 × 480 pictures under the same root, so the final removal
    // deletes them too.
    measureMemory(model, root / "small", memoryCount);
    fs::remove_all(root);
    return 0;
}
