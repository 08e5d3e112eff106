// Fuzz target: the input's bytes are a sequence of a user's steps in the window (see
// drivers/sequence_steps.hpp), done on a fresh folder with every invariant checked after each.
// A fault aborts with the shortest sequence that shows it.
#include "drivers/sequence_runner.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace tracewell;
    // Long inputs add time, not paths: a few hundred steps reach every state the folder has.
    constexpr std::size_t maxSteps = 300;
    std::vector<Step> steps = decodeSteps({reinterpret_cast<const char*>(data), size});
    if (steps.size() > maxSteps)
        steps.resize(maxSteps);
    const std::optional<SequenceFailure> failure = runSequence(steps);
    if (!failure)
        return 0;
    const auto [shortest, shortestFailure] = shortestFailing(steps, *failure, 100);
    std::fprintf(stderr, "%s", failureReport("edit_sequence_fuzzer", shortest, shortestFailure).c_str());
    std::abort();
}
