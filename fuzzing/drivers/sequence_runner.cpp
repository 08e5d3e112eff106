/*
 * Runs a list of steps on one fresh SequenceBench, stopping at the first step whose perform
 * returns a non-empty fault or throws, and keeps the bench's narration of every step done up to
 * that one. shortestFailing replays cut-down copies through runSequence. A copy replaces the
 * current steps only when it still fails with the same kind of fault, meaning the fault's text
 * before its first colon with the digits dropped. A replay budget bounds the work. failureReport
 * turns the steps and failure into text.
 */
#include "drivers/sequence_runner.hpp"

#include "drivers/sequence_bench.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace tracewell {

std::optional<SequenceFailure> runSequence(const std::vector<Step>& steps)
{
    // SEQUENCE_TELL set: every step is told on the standard error as it is done.
    static const bool tell = std::getenv("SEQUENCE_TELL") != nullptr;
    // A new bench for each call, so every replay in shortestFailing starts from the same state
    // whatever was run before.
    SequenceBench bench;
    SequenceFailure failure;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::string fault;
        try {
            fault = bench.perform(steps[i]);
        } catch (const std::exception& e) {
            // An escaping std::exception becomes this step's fault, so the run stops here just as
            // for a reported fault; anything not derived from std::exception still propagates.
            fault = std::string("an error escaped the step: ") + e.what();
        }
        // The narration is kept before the fault is checked, so on failure it holds step + 1
        // entries and the failing step is the last one.
        failure.narration.push_back(bench.narration());
        if (tell)
            std::fprintf(stderr, "%zu. %s\n", i + 1, bench.narration().c_str());
        if (!fault.empty()) {
            failure.step = i;
            failure.fault = std::move(fault);
            return failure;
        }
    }
    // Also the result for an empty list of steps.
    return std::nullopt;
}

namespace {

// The fault without its numbers and its details: shapes and indices change as steps go.
std::string kindOf(const std::string& fault)
{
    // Example: "the grabbed vertex 4 of polygon 2 is not in the current image" has no colon, so
    // find gives npos and the whole text is used, becoming "the grabbed vertex  of polygon  is not
    // in the current image"; indices that shift as steps are cut do not change the kind.
    std::string kind;
    for (const char c : fault.substr(0, fault.find(':')))
        if (!std::isdigit(static_cast<unsigned char>(c)))
            kind += c;
    return kind;
}

}  // namespace

std::pair<std::vector<Step>, SequenceFailure> shortestFailing(std::vector<Step> steps, SequenceFailure failure,
                                                              std::size_t replays)
{
    // Steps after the failing one were never run, so they are dropped before any replay; failure
    // must come from running these steps.
    steps.resize(failure.step + 1);
    const std::string kind = kindOf(failure.fault);
    // Takes out ever smaller runs of steps while the rest still fails the same way.
    for (std::size_t chunk = steps.size() / 2; chunk >= 1 && replays > 0; chunk /= 2) {
        // start stays put after a successful cut, because the steps that followed the removed run
        // now sit at start and are tried next.
        for (std::size_t start = 0; start < steps.size() && replays > 0;) {
            std::vector<Step> fewer(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
            fewer.insert(fewer.end(), steps.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, steps.size())),
                         steps.end());
            // The budget counts replays, whether or not the cut is kept.
            --replays;
            const std::optional<SequenceFailure> again = runSequence(fewer);
            // A failure of another kind counts as not failing, so the cutting cannot drift to a
            // different fault.
            if (again && kindOf(again->fault) == kind) {
                // The new failure may come earlier than the end of the cut list, so the steps
                // after it are dropped too.
                fewer.resize(again->step + 1);
                steps = std::move(fewer);
                failure = *again;
            } else {
                start += chunk;
            }
        }
    }
    // If no cut is kept, this is the input cut after its failing step, with the failure passed in.
    return {steps, failure};
}

std::string failureReport(const std::string& origin, const std::vector<Step>& steps, const SequenceFailure& failure)
{
    // The step is told 1-based; example: "origin: after step 3 of 3: fault".
    std::string report = origin + ": after step " + std::to_string(failure.step + 1) + " of " +
                         std::to_string(steps.size()) + ": " + failure.fault + "\n";
    for (std::size_t i = 0; i < failure.narration.size(); ++i)
        report += "  " + std::to_string(i + 1) + ". " + failure.narration[i] + "\n";
    return report;
}

}  // namespace tracewell
