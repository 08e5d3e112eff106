// Writes our own exports of the fuzz fixture's workspace as seed files, one folder per target:
//   fuzz_seeds OUTPUT_FOLDER
// Files a target reads together are joined with NUL bytes, as the target cuts its input.
#include "app/recovery_file.hpp"
#include "formats/coco/coco_export.hpp"
#include "formats/via/via_export.hpp"
#include "formats/yolo_boxes/yolo_boxes.hpp"
#include "formats/yolo_polygons/yolo_polygons.hpp"
#include "io/file_io.hpp"
#include "masks/mask_job.hpp"
#include "drivers/import_fixture.hpp"
#include "drivers/sequence_steps.hpp"
#include "support/jpeg_fixtures.hpp"

#include <cstdio>
#include <fstream>

using namespace tracewell;
namespace fs = std::filesystem;

namespace {

void writeSeed(const fs::path& folder, const std::string& name, const std::string& content)
{
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << content;
}

std::string joined(const fs::path& folder, const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0)
            text += '\0';
        text += readFileText(folder / names[k]);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    const ImportFixture fixture;
    Workspace ws = fixture.workspace();
    FuzzUi ui;

    const std::pair<const char*, void (*)(Workspace&, Ui&)> jsonExports[] = {
        {"via_import_fuzzer", [](Workspace& w, Ui& u) { (void)exportVia(w, u); }},
        {"coco_polygons_import_fuzzer", [](Workspace& w, Ui& u) { (void)exportCocoPolygons(w, u); }},
        {"coco_keypoints_import_fuzzer", [](Workspace& w, Ui& u) { (void)exportCocoKeypoints(w, u); }},
    };
    for (const auto& [target, exportTo] : jsonExports) {
        ui.file = fixture.inputFolder() / (std::string(target) + ".json");
        exportTo(ws, ui);
        const std::string text = readFileText(ui.file);
        writeSeed(out / target, "export.json", text);
        writeSeed(out / "json_text_fuzzer", std::string(target) + ".json", text);
    }

    // The recovery file of the folder as loaded (nothing to offer), and of work done since, for the
    // offer accepted and declined.
    Workspace changed = ws;
    changed.imagesContent[1].polygones.push_back({{{3, 3}, {9, 3}, {6, 9}}, "bird"});
    changed.pointsImages[1].points.push_back({{7, 8}, "nose", 2});
    changed.rectangles[0].rectangles.push_back({{1, 2}, {30, 40}, "box"});
    for (const char* target : {"recovery_file_fuzzer", "recovery_cancel_fuzzer"}) {
        writeSeed(out / target, "unchanged.json", recoveryDocument(ws));
        writeSeed(out / target, "changed.json", recoveryDocument(changed));
    }

    ui.folder = fixture.inputFolder();
    exportYoloPolygons(ws, ui);
    exportYoloBoxes(ws, ui);
    writeSeed(out / "yolo_polygons_import_fuzzer", "export",
              joined(fixture.inputFolder() / "yolo_polygons", {"classes.txt", "a.txt", "b.txt"}));
    writeSeed(out / "yolo_boxes_import_fuzzer", "export",
              joined(fixture.inputFolder() / "masks_rectangles", {"classes.txt", "a.txt", "b.txt"}));

    MaskSettings settings;
    settings.maskColor = {255, 0, 0};
    settings.maskTransparency = 40;
    writeMaskJob(ws, ui, settings);
    writeSeed(out / "stencilor_job_fuzzer", "job",
              joined(ws.direxe, {"params.txt", "images.txt", "polygons/a.jpg.txt"}));

    const auto jpeg = jpegBytes(markedPicture(16, 8, 1, 1));
    writeSeed(out / "jpeg_header_fuzzer", "plain.jpg", {jpeg.begin(), jpeg.end()});
    for (int orientation : {3, 6, 8}) {
        const auto rotated = withExifOrientation(jpeg, orientation);
        writeSeed(out / "jpeg_header_fuzzer", "orientation" + std::to_string(orientation) + ".jpg",
                  {rotated.begin(), rotated.end()});
    }

    // A user's work as the seeded sequence test draws it: a start that reaches every kind of step.
    for (const uint64_t seed : {1, 2, 3})
        writeSeed(out / "edit_sequence_fuzzer", "seed" + std::to_string(seed), encodeSteps(randomSteps(seed, 120)));
    return ui.errorCount == 0 ? 0 : 1;
}
