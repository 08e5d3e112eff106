// The JSON text layer: any bytes decoded (byte-order marks, UTF-16, the Windows-1252 fallback) and
// parsed. The decoded text must be valid UTF-8; parsing either succeeds or throws JsonFormatError.
#include "formats/json_reader.hpp"
#include "formats/text_encoding.hpp"

#include <cstdio>
#include <cstdlib>

using namespace tracewell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text = decodeFileText(std::string(reinterpret_cast<const char*>(data), size));
    if (!isValidUtf8(text)) {
        std::fprintf(stderr, "decoded text is not UTF-8\n");
        std::abort();
    }
    try {
        const ParsedJson json(text);
        (void)textForm(json.root());
    } catch (const JsonFormatError&) {
    }
    return 0;
}
