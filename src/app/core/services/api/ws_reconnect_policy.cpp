/*
 * Works out how long to wait before a reconnect attempt and whether an earlier moment is still
 * recent. The wait is a doubling base plus jitter from a replaceable source.
 */
#include "ws_reconnect_policy.h"

#include <QRandomGenerator>

#include <algorithm>
#include <memory>
#include <random>

namespace lanmere {

WsReconnectPolicy::WsReconnectPolicy(JitterSource jitter) : m_jitter(std::move(jitter))
{
    if (!m_jitter) {
        // bounded() excludes its upper limit, so the + 1 lets maxSeconds itself be drawn.
        m_jitter = [](int maxSeconds) { return int(QRandomGenerator::global()->bounded(maxSeconds + 1)); };
    }
}

Scheduler::Duration WsReconnectPolicy::baseDelay(int attempt)
{
    // 2 × 2⁵ = 64 is already past the cap; larger shifts would only overflow.
    const int exponent = std::clamp(attempt, 0, 5);
    const auto seconds = std::chrono::seconds(std::int64_t(2) << exponent);
    // Attempt 4 gives 32 s; attempt 5 gives 64 s, cut to 60.
    return std::clamp<Scheduler::Duration>(seconds, std::chrono::seconds(2), kMaxBaseDelay);
}

Scheduler::Duration WsReconnectPolicy::backoffDelay(int attempt) const
{
    const int jitter = std::clamp(m_jitter(kMaxJitterSeconds), 0, kMaxJitterSeconds);
    return baseDelay(attempt) + std::chrono::seconds(jitter);
}

bool WsReconnectPolicy::isWithinWindow(std::optional<Scheduler::TimePoint> time, Scheduler::TimePoint now,
                                       Scheduler::Duration window)
{
    return time && now - *time < window;
}

WsReconnectPolicy::JitterSource WsReconnectPolicy::seeded(unsigned seed)
{
    // Shared, so copies of the returned function advance one engine instead of each repeating the
    // sequence.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int maxSeconds) { return std::uniform_int_distribution<int>(0, maxSeconds)(*engine); };
}

} // namespace lanmere
