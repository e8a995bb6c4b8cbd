/*
 * Runs a loop of refreshing labels, asking the owner for the next change and sleeping until then.
 * Construction arms nothing: the loop starts with rearm() or a lifecycle change into view.
 */
#include "features/chat/providers/chat_time_label_ticker.h"

#include "core/platform/app_lifecycle.h"

namespace lanmere {

ChatTimeLabelTicker::ChatTimeLabelTicker(Scheduler &scheduler, AppLifecycle &lifecycle, NextChange nextChange,
                                         Refresh refresh, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_lifecycle(&lifecycle), m_nextChange(std::move(nextChange)),
      m_refresh(std::move(refresh)), m_timer(scheduler)
{
    connect(&lifecycle, &AppLifecycle::stateChanged, this, [this] {
        // Back in view, the labels that went stale while hidden catch up at once.
        if (shown())
            tick();
        else
            m_timer.cancel();
    });
}

bool ChatTimeLabelTicker::shown() const
{
    if (!m_lifecycle)
        return true;
    const AppLifecycle::State state = m_lifecycle->state();
    // Inactive counts as shown, so labels keep updating in that state.
    return state == AppLifecycle::State::Resumed || state == AppLifecycle::State::Inactive;
}

void ChatTimeLabelTicker::rearm()
{
    m_timer.cancel();
    if (!shown())
        return;
    const Timestamp now = Timestamp::fromSchedulerTime(m_scheduler.now());
    const std::optional<Timestamp> next = m_nextChange(now);
    if (!next)
        return;
    // Rounded up, because a timer firing early would find the label not yet due.
    const auto delay = std::chrono::ceil<Scheduler::Duration>(next->toUtc() - now.toUtc());
    m_timer.start(delay, [this] { tick(); });
}

void ChatTimeLabelTicker::tick()
{
    // Refresh comes first, so the next change is computed from updated rows.
    m_refresh(Timestamp::fromSchedulerTime(m_scheduler.now()));
    rearm();
}

} // namespace lanmere
