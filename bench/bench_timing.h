#pragma once

#include <chrono>
#include <functional>

namespace lanmere::bench {

// Wall time of one run of `work` in milliseconds, on the monotonic clock.
inline double millisecondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace lanmere::bench
