// The COCO keypoints import on any file.
#include "formats/coco_keypoints_import.hpp"
#include "support/import_fixture.hpp"

using namespace tracewell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // Built once for the process; each input replaces the files in the input folder, and runImport
    // works on a copy, so inputs don't affect each other.
    static const ImportFixture fixture;
    fixture.writeInputs({{"input.json", {reinterpret_cast<const char*>(data), size}}});
    fixture.runImport([](Workspace& ws, Ui& ui) { (void)importCocoKeypoints(ws, ui); });
    return 0;
}
