// Every input a fuzz target ever failed on, kept in fuzzing/regressions/<target>/, run again
// through the same driver: the reader must behave (the import contract holds, no sanitizer report).
#include "drivers/reader_targets.hpp"
#include "io/file_io.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

struct Reproducer {
    std::string target;
    fs::path file;
};

// Gathers every file under REPRODUCERS_DIR/<target name> for each reader target. The error_code
// overload of directory_iterator turns a folder that cannot be opened into no entries instead of
// an exception, so a target with no kept inputs simply adds no cases.
std::vector<Reproducer> keptReproducers()
{
    std::vector<Reproducer> found;
    for (const ReaderTarget& target : readerTargets()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(fs::path(REPRODUCERS_DIR) / target.name, ec))
            found.push_back({target.name, entry.path()});
    }
    // Sorting by path gives the cases a fixed order, whatever order the file system lists them in.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return found;
}

class KeptReproducer : public testing::TestWithParam<Reproducer> {};

TEST_P(KeptReproducer, TheReaderBehaves)
{
    // Static, so a single fixture is built and shared by every reproducer case.
    static const ImportFixture fixture;
    const std::string input = readFileText(GetParam().file);
    // run gives an empty string when the reader behaved; any other text it returns is what the
    // failure shows.
    EXPECT_EQ(readerTarget(GetParam().target).run(fixture, input), "");
}

INSTANTIATE_TEST_SUITE_P(Files, KeptReproducer, testing::ValuesIn(keptReproducers()),
                         [](const testing::TestParamInfo<Reproducer>& info) {
                             std::string name = info.param.target + "_" + info.param.file.filename().string();
                             // Test names may hold only letters, digits and underscores, so dots,
                             // dashes and every other character become '_'. The cast keeps
                             // std::isalnum from getting a negative char.
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

}  // namespace
