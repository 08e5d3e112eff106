#pragma once
// How one input drives each reader, shared by the fuzz targets and by the test that runs every
// kept reproducer: the import targets write the input as the files the import reads and check the
// import contract; the text and JPEG targets call the reader directly.

#include "drivers/import_fixture.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tracewell {

struct ReaderTarget {
    std::string name;  // the fuzz target and the folder of its reproducers
    // What went wrong with this input, or "" when the reader behaved; crashes are the sanitizers' job.
    std::string (*run)(const ImportFixture& fixture, std::string_view input);
};

const std::vector<ReaderTarget>& readerTargets();
const ReaderTarget& readerTarget(std::string_view name);

// The body of a fuzz target: runs the target on the input and aborts with the problem, if any.
int fuzzOne(std::string_view targetName, const uint8_t* data, std::size_t size);

}  // namespace tracewell
