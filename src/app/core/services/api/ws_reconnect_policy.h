#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "core/utils/scheduler.h"

namespace lanmere {

// The timing rules of the socket's recovery: the back-off with its random part, and the
// windows that keep forced reconnects apart.
class WsReconnectPolicy
{
public:
    // Gives a whole number of seconds from 0 to `maxSeconds`, both included, uniformly.
    using JitterSource = std::function<int(int maxSeconds)>;

    static constexpr int kMaxAttempts = 30;
    static constexpr int kMaxJitterSeconds = 4;
    static constexpr std::chrono::seconds kMaxBaseDelay{60};
    static constexpr std::chrono::seconds kMonitorPeriod{45};
    static constexpr std::chrono::seconds kNodeRefreshLimit{20};
    static constexpr std::chrono::seconds kForceReconnectWindow{12};
    static constexpr std::chrono::seconds kNetworkReturnWindow{5};
    static constexpr std::chrono::seconds kOpenGuard{6};
    static constexpr std::chrono::seconds kResumePongWait{8};
    static constexpr std::chrono::seconds kResumeRetryDelay{2};
    static constexpr std::chrono::seconds kProbeConnectLimit{4};
    static constexpr std::chrono::seconds kProbeReceiveLimit{4};
    static constexpr std::chrono::milliseconds kConnectivitySettleDelay{400};
    static constexpr std::chrono::milliseconds kReconnectDebounce{600};
    static constexpr std::chrono::seconds kBackgroundPingPeriod{15};

    // Without a source the system's random generator draws the jitter.
    explicit WsReconnectPolicy(JitterSource jitter = {});

    // 2 × 2ⁿ seconds for attempt n (from 0), capped at 60, without the random part.
    static Scheduler::Duration baseDelay(int attempt);
    // baseDelay plus 0 to 4 whole seconds from the jitter source (clamped to that range).
    Scheduler::Duration backoffDelay(int attempt) const;

    // Whether `time` lies less than `window` before `now`; false without a time.
    static bool isWithinWindow(std::optional<Scheduler::TimePoint> time, Scheduler::TimePoint now,
                               Scheduler::Duration window);

    // A reproducible jitter source for tests and diagnostics.
    static JitterSource seeded(unsigned seed);

private:
    JitterSource m_jitter;
};

} // namespace lanmere
