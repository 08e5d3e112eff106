#pragma once

#include <chrono>

namespace tracewell {

inline double secondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds taken by `work`, which runs once.
template <typename Work>
double secondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return secondsSince(start);
}

}  // namespace tracewell
