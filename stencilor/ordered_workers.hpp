#pragma once
// Work spread over threads, results handed on in list order: the console shows the same lines in
// the same order whatever the number of threads.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs `work(i)` for every index of `chains` on up to `workers` threads, and passes each result to
// `deliver` on the calling thread in increasing index order, as soon as it and every result before
// it are ready. The indices of one chain run one after the other, in their order, on one thread
// (tasks that must not overlap). Every index in 0..count-1 appears in exactly one chain, and chains
// are listed by their first index. `work` must not throw.
template <typename Result, typename Work, typename Deliver>
void forEachInOrder(const std::vector<std::vector<std::size_t>>& chains, std::size_t count, unsigned workers,
                    Work&& work, Deliver&& deliver)
{
    std::vector<std::optional<Result>> results(count);
    std::mutex guard;
    std::condition_variable finished;
    std::atomic<std::size_t> nextChain{0};
    const auto worker = [&] {
        for (std::size_t c = nextChain++; c < chains.size(); c = nextChain++)
            for (const std::size_t i : chains[c]) {
                Result result = work(i);
                {
                    const std::lock_guard lock(guard);
                    results[i] = std::move(result);
                }
                finished.notify_one();
            }
    };

    std::vector<std::jthread> threads;
    const std::size_t threadCount = std::clamp<std::size_t>(chains.size(), 1, std::max(1u, workers));
    for (std::size_t t = 0; t < threadCount; ++t)
        threads.emplace_back(worker);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_lock lock(guard);
        finished.wait(lock, [&] { return results[i].has_value(); });
        Result result = std::move(*results[i]);
        results[i].reset();
        lock.unlock();
        deliver(result);
    }
}
