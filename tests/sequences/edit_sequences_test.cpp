// A user's work as random sequences of what the window does (clicks in every mode, the command
// buttons with their dialogs answered at random, Ctrl+D, undo and redo at random depths, our own
// exports imported back, the folder opened again, kills with the recovery offer answered at random),
// every invariant checked after every step. A failure names the seed, cuts the sequence down to the
// shortest that fails the same way, tells it step by step and writes it as a reproducer.

#include "drivers/sequence_runner.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

constexpr std::array<uint64_t, 8> seeds{1, 2, 3, 5, 8, 13, 21, 34};
constexpr std::size_t stepsPerSeed = 400;

// Runs the steps; on a failure, the shortest sequence is told and kept beside the test program.
void expectNoFault(const std::string& origin, const std::vector<Step>& steps)
{
    const std::optional<SequenceFailure> failure = runSequence(steps);
    if (!failure)
        return;
    const auto [shortest, shortestFailure] = shortestFailing(steps, *failure);
    const fs::path kept = fs::current_path() / ("failed-sequence-" + origin);
    std::ofstream(kept, std::ios::binary) << encodeSteps(shortest);
    ADD_FAILURE() << failureReport(origin, shortest, shortestFailure) << "kept as " << kept.string()
                  << " (copy it into fuzzing/regressions/edit_sequence_fuzzer once mended)";
}

class SeededSequences : public testing::TestWithParam<uint64_t> {};

TEST_P(SeededSequences, EveryInvariantHoldsAfterEveryStep)
{
    expectNoFault("seed-" + std::to_string(GetParam()), randomSteps(GetParam(), stepsPerSeed));
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, SeededSequences, testing::ValuesIn(seeds));

// Each fault the sequences found, cut down to its shortest sequence, stays mended.
TEST(KeptSequences, EveryReproducerRunsWithoutAFault)
{
    const fs::path folder = fs::path(REPRODUCERS_DIR) / "edit_sequence_fuzzer";
    int run = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<Step> steps = decodeSteps(readTextFile(entry.path()));
        EXPECT_FALSE(steps.empty());
        expectNoFault(entry.path().filename().string(), steps);
        ++run;
    }
    EXPECT_GT(run, 0);
}

// More seeds on demand: SEQUENCE_SEEDS=FIRST:COUNT[:STEPS] runs COUNT seeds from FIRST.
TEST(ExtraSeeds, FromTheEnvironment)
{
    const char* wanted = std::getenv("SEQUENCE_SEEDS");
    if (wanted == nullptr)
        GTEST_SKIP() << "SEQUENCE_SEEDS is not set";
    uint64_t first = 0;
    uint64_t count = 0;
    std::size_t steps = stepsPerSeed;
    ASSERT_GE(std::sscanf(wanted, "%lu:%lu:%zu", &first, &count, &steps), 2) << wanted;
    for (uint64_t seed = first; seed < first + count; ++seed)
        expectNoFault("seed-" + std::to_string(seed), randomSteps(seed, steps));
}

}  // namespace
