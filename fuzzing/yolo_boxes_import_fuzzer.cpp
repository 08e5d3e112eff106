// The YOLO boxes import on any folder: "classes.txt", then the text files of the two images
// (cut at NUL bytes).
#include "formats/yolo_boxes.hpp"
#include "support/import_fixture.hpp"
#include "support/input_parts.hpp"

using namespace tracewell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const ImportFixture fixture;
    const auto parts = inputParts(data, size, 3);
    fixture.writeInputs({{"classes.txt", parts[0]}, {"a.txt", parts[1]}, {"b.txt", parts[2]}});
    fixture.runImport([](Workspace& ws, Ui& ui) { (void)importYoloBoxes(ws, ui); });
    return 0;
}
