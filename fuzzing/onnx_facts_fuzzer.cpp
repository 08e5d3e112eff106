// Fuzz target: see "onnx_facts_fuzzer" in drivers/reader_targets.cpp for how an input is read.
#include "drivers/reader_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    return tracewell::fuzzOne("onnx_facts_fuzzer", data, size);
}
