#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "core/services/call_service.h"
#include "core/ui/state_feed.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class ProviderContainer;

// Brings the call screens to the front on the root stack: the incoming-call page while a call
// rings, the call page once a ringing call is answered (once per call). The two pages are
// not in the route table; they are pushed under their own route names.
class CallPages final : public QObject
{
    Q_OBJECT
public:
    static const QString kIncomingCallRoute; // "/incoming-call"
    static const QString kCallRoute; // "/call"
    static constexpr int kMaxRetries = 4;
    static constexpr Scheduler::Duration kRetryDelay{150};

    // Follows the call service from now on; the container must outlive this object.
    explicit CallPages(ProviderContainer &container);
    ~CallPages() override;

    // Pushes the incoming-call page unless it is the top page already; with resetStack the
    // stack first goes back to its first page. Nothing without a root view.
    void showIncomingCallPage(const CallInfo &callInfo, bool resetStack = false);
    // Takes the call out of its minimised card and shows the call page: pops down to a call
    // page (or to the first page, then pushes one). Without a root view it tries again
    // every 150 ms, at most four more times.
    void ensureCallPageVisible(int attempt = 0);

private:
    void onCallStateChanged();

    ProviderContainer &m_container;
    StateFeed<CallService> m_call;
    std::optional<CallState> m_lastCallState;
    bool m_callPageScheduled = false;
    SingleTimer m_afterFrame;
    SingleTimer m_retry;
};

} // namespace lanmere
