// Fuzz target: see "recovery_cancel_fuzzer" in drivers/reader_targets.cpp for how an input is read.
#include "drivers/reader_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    return tracewell::fuzzOne("recovery_cancel_fuzzer", data, size);
}
