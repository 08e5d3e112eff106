#include "editing/change.hpp"

#include "recording_observer.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace tracewell;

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
