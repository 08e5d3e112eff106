// The LabelMe import on any pair of files, one per image of the open folder (cut at a NUL byte).
#include "formats/labelme_import.hpp"
#include "support/import_fixture.hpp"
#include "support/input_parts.hpp"

using namespace tracewell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const ImportFixture fixture;
    const auto parts = inputParts(data, size, 2);
    fixture.writeInputs({{"a.json", parts[0]}, {"b.json", parts[1]}});
    fixture.runImport([](Workspace& ws, Ui& ui) { (void)importLabelMe(ws, ui); });
    return 0;
}
