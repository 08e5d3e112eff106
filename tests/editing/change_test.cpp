#include "editing/change.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace tracewell;

namespace {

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

}  // namespace

TEST(RunChange, TellsTheObserverAroundTheCommandWithItsOutcome)
{
    Workspace ws;
    RecordingObserver observer;
    EXPECT_EQ(runChange(ws, &observer, ChangeScope::AllImages, [] { return Outcome::Cancelled; }), Outcome::Cancelled);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before all", "after cancelled"}));
}

TEST(RunChange, AnEscapingErrorStillEndsTheChangeAsFailed)
{
    Workspace ws;
    RecordingObserver observer;
    EXPECT_THROW(runChange(ws, &observer, ChangeScope::CurrentImage, []() -> Outcome { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before current", "after failed"}));
}

TEST(SpanningChange, OneChangeFromBeginToEndAndAnOpenOneEndedByTheNext)
{
    Workspace ws;
    RecordingObserver observer;
    SpanningChange drag;
    drag.end(ws, Outcome::Done);  // nothing open: nothing told
    drag.begin(ws, &observer, ChangeScope::CurrentImage);
    EXPECT_TRUE(drag.open());
    drag.begin(ws, &observer, ChangeScope::CurrentImage);
    drag.end(ws, Outcome::Done);
    EXPECT_FALSE(drag.open());
    EXPECT_EQ(observer.calls,
              (std::vector<std::string>{"before current", "after done", "before current", "after done"}));
}
