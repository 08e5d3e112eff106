#pragma once
// Running a sequence of steps on a fresh bench, and cutting a failing one down to the shortest
// sequence that still fails the same way, told step by step.

#include "drivers/sequence_steps.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tracewell {

struct SequenceFailure {
    std::size_t step = 0;  // 0-based, the step after which the fault was found
    std::string fault;
    std::vector<std::string> narration;  // every step done, up to the failing one
};

// With SEQUENCE_TELL set in the environment every step is told on the standard error.
std::optional<SequenceFailure> runSequence(const std::vector<Step>& steps);

// The fewest steps (taken out of `steps` in order) that still fail with the same kind of fault,
// and that failure. At most `replays` runs are spent on it.
std::pair<std::vector<Step>, SequenceFailure> shortestFailing(std::vector<Step> steps, SequenceFailure failure,
                                                              std::size_t replays = 3000);

// What a person needs to see and replay it: where it came from, the fault, the steps told.
std::string failureReport(const std::string& origin, const std::vector<Step>& steps, const SequenceFailure& failure);

}  // namespace tracewell
