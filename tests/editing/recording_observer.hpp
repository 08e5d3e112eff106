#pragma once
// A ChangeObserver that writes down every call, to check how actions are grouped into changes.

#include "editing/change.hpp"

#include <string>
#include <vector>

namespace tracewell {

struct RecordingObserver : ChangeObserver {
    std::vector<std::string> calls;
    void beforeChange(const Workspace&, ChangeScope scope) override
    {
        calls.push_back(scope == ChangeScope::CurrentImage ? "before current" : "before all");
    }
    void afterChange(const Workspace&, Outcome outcome) override
    {
        calls.push_back(outcome == Outcome::Done ? "after done" : outcome == Outcome::Cancelled ? "after cancelled" : "after failed");
    }
};

}  // namespace tracewell
