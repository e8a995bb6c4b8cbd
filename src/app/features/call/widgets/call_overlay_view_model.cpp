/*
 * Drives the floating card of a minimised call: it shows the peer and mute flag from the call
 * service's state, counts the seconds and passes presses on to the service. The duration is taken
 * from the clock once, in attach, and afterwards only counted up by the ticker.
 */
#include "features/call/widgets/call_overlay_view_model.h"

#include <algorithm>

#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/call/pages/call_page_route.h"
#include "features/call/pages/call_status.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

CallOverlayViewModel::CallOverlayViewModel(QObject *parent)
    : FloatingCardViewModel({kStart, kWidth, kRoomBelow}, parent)
{
}

CallOverlayViewModel::~CallOverlayViewModel() = default;

void CallOverlayViewModel::attach(ProviderContainer &container)
{
    m_call.follow(container, callServiceProvider, this, [this] { Q_EMIT changed(); });
    const CallServiceState &state = callState();
    // A call connected 65.9 s ago starts at 65, and a connection time ahead of the clock starts at
    // 0. Without a connection time the count also begins at 0.
    if (state.callInfo && state.callInfo->connectTime) {
        const auto since = Timestamp(container.scheduler().now()) - *state.callInfo->connectTime;
        m_elapsedSeconds = int(std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(since).count()));
    }
    m_ticker = std::make_unique<SingleTimer>(container.scheduler());
    m_ticker->start(kTick, [this] { tick(); });
}

void CallOverlayViewModel::tick()
{
    // Each start yields one tick, so the timer has to be armed again every time.
    m_ticker->start(kTick, [this] { tick(); });
    ++m_elapsedSeconds;
    Q_EMIT durationChanged();
}

const CallServiceState &CallOverlayViewModel::callState() const
{
    // Lets the property getters work before attach or without a service, when they read the
    // initial state.
    return m_call.get() ? m_call->state() : CallServiceState::initial();
}

QString CallOverlayViewModel::durationText() const
{
    return call_status::formatDuration(m_elapsedSeconds);
}

QPointF CallOverlayViewModel::clamp(QPointF position, QSizeF window, qreal topInset)
{
    // Works on a temporary position built from the card's constants, so the result does not depend
    // on where a card currently stands.
    return FloatingCardPosition(kStart, kWidth, kRoomBelow).clamp(position, window, topInset);
}

void CallOverlayViewModel::open()
{
    Haptics::system().selectionClick();
    ProviderContainer *owner = container();
    // Without a root view there is no stack to bring the call page onto.
    if (!owner || !owner->read(appDialogsProvider)->hasHost() || !m_call.get())
        return;
    // Both are held in locals because restoreCall can end the card, and the container is reached
    // through it.
    const std::shared_ptr<CallService> calls = m_call.get();
    const std::shared_ptr<AppRouter> router = owner->read(appRouterProvider);
    // The card goes with this: nothing of it may be touched afterwards.
    calls->restoreCall();
    call_page_route::bringForward(*router);
}

void CallOverlayViewModel::toggleMute()
{
    Haptics::system().selectionClick();
    if (m_call.get())
        m_call->toggleMute();
}

void CallOverlayViewModel::hangUp()
{
    Haptics::system().mediumImpact();
    // Detached from the card, which may disappear before the call has finished ending.
    if (m_call.get())
        startDetached(m_call->endCall());
}

} // namespace lanmere
