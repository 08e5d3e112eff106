// Work on several threads whose results come out in list order.
#include "stencilor/ordered_workers.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace {

struct Step {
    std::size_t index;
    std::thread::id thread;
    std::size_t startedBefore;  // how many steps had started when this one started
};

// Later indices finish first (shorter sleeps), so the order of delivery is the runner's doing.
TEST(OrderedWorkers, DeliversInIndexOrderAndRunsEachChainInOrderOnOneThread)
{
    const std::vector<std::vector<std::size_t>> chains{{0, 4, 7}, {1}, {2, 3}, {5}, {6, 8}};
    for (const unsigned workers : {0u, 1u, 2u, 3u, 8u}) {
        std::mutex guard;
        std::vector<Step> steps;
        std::vector<std::string> delivered;
        forEachInOrder<std::string>(
            chains, 9, workers,
            [&](std::size_t i) {
                {
                    const std::lock_guard lock(guard);
                    steps.push_back({i, std::this_thread::get_id(), steps.size()});
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2 * (9 - i)));
                return "result " + std::to_string(i);
            },
            [&](const std::string& result) { delivered.push_back(result); });

        ASSERT_EQ(delivered.size(), 9u) << workers << " workers";
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_EQ(delivered[i], "result " + std::to_string(i)) << workers << " workers";
        ASSERT_EQ(steps.size(), 9u);
        for (const auto& chain : chains)
            for (std::size_t k = 1; k < chain.size(); ++k) {
                const auto step = [&](std::size_t index) {
                    return *std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.index == index; });
                };
                EXPECT_EQ(step(chain[k]).thread, step(chain[0]).thread) << "chain of " << chain[0];
                EXPECT_GT(step(chain[k]).startedBefore, step(chain[k - 1]).startedBefore) << "chain of " << chain[0];
            }
    }
}

// Each of the first two tasks waits for the other to have started: only two threads at once end it.
TEST(OrderedWorkers, TwoWorkersRunTwoTasksAtOnce)
{
    std::mutex guard;
    std::condition_variable started;
    int running = 0;
    std::vector<bool> metTheOther;
    forEachInOrder<bool>(
        {{0}, {1}, {2}}, 3, 2,
        [&](std::size_t i) {
            std::unique_lock lock(guard);
            if (i == 2)
                return true;
            ++running;
            started.notify_all();
            return started.wait_for(lock, std::chrono::seconds(20), [&] { return running == 2; });
        },
        [&](bool met) { metTheOther.push_back(met); });
    EXPECT_EQ(metTheOther, (std::vector<bool>{true, true, true}));
}

}  // namespace
