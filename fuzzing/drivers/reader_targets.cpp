#include "drivers/reader_targets.hpp"

#include "app/recovery_file.hpp"
#include "app/recovery_offer.hpp"
#include "drivers/input_parts.hpp"
#include "formats/coco/coco_import.hpp"
#include "formats/coco_keypoints/coco_keypoints_import.hpp"
#include "formats/json/json_reader.hpp"
#include "formats/labelme/labelme_import.hpp"
#include "formats/common/text_encoding.hpp"
#include "formats/via/via_import.hpp"
#include "formats/yolo_boxes/yolo_boxes.hpp"
#include "formats/yolo_polygons/yolo_polygons.hpp"
#include "io/exif_orientation.hpp"
#include "io/file_io.hpp"
#include "io/image_size.hpp"
#include "io/jpeg_codec.hpp"
#include "prelabel/class_names.hpp"
#include "prelabel/onnx_facts.hpp"

#include "support/annotation_state.hpp"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace tracewell {

namespace {

std::string jsonImport(const ImportFixture& fixture, std::string_view input, void (*import)(Workspace&, Ui&))
{
    fixture.writeInputs({{"input.json", input}});
    return fixture.runImport(import);
}

// LabelMe reads one file per image: "a.json" and "b.json", cut from the input at a NUL byte.
std::string labelMe(const ImportFixture& fixture, std::string_view input)
{
    const auto parts = inputParts(input, 2);
    fixture.writeInputs({{"a.json", parts[0]}, {"b.json", parts[1]}});
    return fixture.runImport([](Workspace& ws, Ui& ui) { (void)importLabelMe(ws, ui); });
}

// The YOLO imports read "classes.txt", "a.txt" and "b.txt", cut from the input at NUL bytes.
std::string yoloFolder(const ImportFixture& fixture, std::string_view input, void (*import)(Workspace&, Ui&))
{
    const auto parts = inputParts(input, 3);
    fixture.writeInputs({{"classes.txt", parts[0]}, {"a.txt", parts[1]}, {"b.txt", parts[2]}});
    return fixture.runImport(import);
}

// The input is the recovery file of the open folder, kept in the input folder; the offer to restore
// it is accepted. A file that cannot be read is moved aside, which the next input's files clear.
std::string recovery(const ImportFixture& fixture, std::string_view input)
{
    const auto file = recoveryFileFor(fixture.inputFolder(), fixture.workspace().directory);
    fixture.writeInputs({{file.filename().string(), input}});
    return fixture.runImport([&fixture](Workspace& ws, Ui& ui) { (void)offerRecovery(ws, ui, nullptr, fixture.inputFolder()); });
}

// The same, the offer declined: whatever the file holds, the workspace stays as loaded and the
// file's bytes are kept, moved aside as the previous recovery (declined) or as an unreadable one
// (reported), or left in place (nothing to offer).
std::string recoveryDeclined(const ImportFixture& fixture, std::string_view input)
{
    const auto file = recoveryFileFor(fixture.inputFolder(), fixture.workspace().directory);
    fixture.writeInputs({{file.filename().string(), input}});
    Workspace ws = fixture.workspace();
    FuzzUi ui;
    ui.confirmAnswer = false;
    const Outcome outcome = offerRecovery(ws, ui, nullptr, fixture.inputFolder());
    if (annotationState(ws) != annotationState(fixture.workspace()))
        return "declining the recovery offer changed the workspace";
    if (outcome == Outcome::Done)
        return "a declined offer restored";
    const std::filesystem::path kept = outcome == Outcome::Failed ? std::filesystem::path(file).replace_extension(".unreadable-1.json")
                                       : ui.confirmations > 0     ? previousRecoveryOf(file)
                                                                  : file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(kept, ec) || readFileText(kept) != input)
        return "the recovery file's bytes were not kept as " + kept.filename().string();
    if (kept != file && std::filesystem::exists(file, ec))
        return "the recovery file is still offered after it was declined";
    return {};
}

// Any bytes decode to valid UTF-8; parsing succeeds or throws JsonFormatError.
std::string jsonText(const ImportFixture&, std::string_view input)
{
    const std::string text = decodeFileText(std::string(input));
    if (!isValidUtf8(text))
        return "the decoded text is not UTF-8";
    try {
        const ParsedJson json(text);
        (void)textForm(json.root());
    } catch (const JsonFormatError&) {
    }
    return {};
}

// A size and an orientation, or std::runtime_error, from any file.
std::string jpegHeader(const ImportFixture& fixture, std::string_view input)
{
    fixture.writeInputs({{"input.jpg", input}});
    const auto file = fixture.inputFolder() / "input.jpg";
    try {
        (void)jpegSize(file);
        (void)imageSize(file);  // the PNG, WebP, TIFF and BMP header readers too, by the input's first bytes
    } catch (const std::runtime_error&) {
    }
    (void)uprightTransform(readExifOrientation(file));
    return {};
}

// The facts of any bytes taken for an ONNX file, or none; every metadata value read for class names.
std::string onnxFacts(const ImportFixture&, std::string_view input)
{
    const auto facts = readOnnxFacts({reinterpret_cast<const uint8_t*>(input.data()), input.size()});
    if (!facts)
        return {};
    for (const auto& entry : facts->metadata)
        if (const auto names = classNamesOfText(entry.second); names && names->empty())
            return "class names read as an empty list";
    return {};
}

}  // namespace

const std::vector<ReaderTarget>& readerTargets()
{
    static const std::vector<ReaderTarget> targets{
        {"via_import_fuzzer",
         [](const ImportFixture& f, std::string_view in) { return jsonImport(f, in, [](Workspace& ws, Ui& ui) { (void)importVia(ws, ui); }); }},
        {"coco_polygons_import_fuzzer",
         [](const ImportFixture& f, std::string_view in) { return jsonImport(f, in, [](Workspace& ws, Ui& ui) { (void)importCocoPolygons(ws, ui); }); }},
        {"coco_keypoints_import_fuzzer",
         [](const ImportFixture& f, std::string_view in) { return jsonImport(f, in, [](Workspace& ws, Ui& ui) { (void)importCocoKeypoints(ws, ui); }); }},
        {"labelme_import_fuzzer", labelMe},
        {"yolo_polygons_import_fuzzer",
         [](const ImportFixture& f, std::string_view in) { return yoloFolder(f, in, [](Workspace& ws, Ui& ui) { (void)importYoloPolygons(ws, ui); }); }},
        {"yolo_boxes_import_fuzzer",
         [](const ImportFixture& f, std::string_view in) { return yoloFolder(f, in, [](Workspace& ws, Ui& ui) { (void)importYoloBoxes(ws, ui); }); }},
        {"recovery_file_fuzzer", recovery},
        {"recovery_cancel_fuzzer", recoveryDeclined},
        {"json_text_fuzzer", jsonText},
        {"jpeg_header_fuzzer", jpegHeader},
        {"onnx_facts_fuzzer", onnxFacts},
    };
    return targets;
}

const ReaderTarget& readerTarget(std::string_view name)
{
    for (const ReaderTarget& target : readerTargets())
        if (target.name == name)
            return target;
    throw std::logic_error("no reader target " + std::string(name));
}

int fuzzOne(std::string_view targetName, const uint8_t* data, std::size_t size)
{
    static const ImportFixture fixture;
    static const ReaderTarget& target = readerTarget(targetName);
    const std::string problem = target.run(fixture, {reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", target.name.c_str(), problem.c_str());
        std::abort();
    }
    return 0;
}

}  // namespace tracewell
