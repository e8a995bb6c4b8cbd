/*
 * Brings the incoming-call page and the call page to the front as the call service's state
 * changes. Each state change is compared with the last one seen, and a step from ringing to
 * connecting or connected schedules ensureCallPageVisible() through a zero-delay timer. That
 * method retries on a second timer while there is no root view. showIncomingCallPage() is
 * separate: it pushes its page directly, and only when called.
 */
#include "app/call_pages.h"

#include <QVariantMap>

#include "shared/widgets/root_navigator.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "features/call/pages/call_page_route.h"

namespace lanmere {

const QString CallPages::kIncomingCallRoute = QStringLiteral("/incoming-call");
const QString CallPages::kCallRoute = call_page_route::kName;

namespace {

QVariantMap inputsOf(const CallInfo &callInfo)
{
    return {{QStringLiteral("callId"), callInfo.callId ? QVariant(*callInfo.callId) : QVariant()},
            {QStringLiteral("callerName"), callInfo.callerName},
            {QStringLiteral("callType"), callTypeText(callInfo.type)},
            {QStringLiteral("avatar"), callInfo.avatar.value_or(QString())},
            {QStringLiteral("callerId"), callInfo.callerId}};
}

QString topRouteName(const AppRouter &router)
{
    return router.pages().isEmpty() ? QString() : router.pages().constLast().route.name;
}

} // namespace

CallPages::CallPages(ProviderContainer &container)
    : m_container(container), m_afterFrame(container.scheduler()), m_retry(container.scheduler())
{
    m_call.follow(container, callServiceProvider, this, [this] { onCallStateChanged(); });
    // Taken after follow(), which gives m_call its service. A call already connected at this point
    // does not count as answered later, since no step from Incoming is seen.
    m_lastCallState = m_call->state().state;
}

CallPages::~CallPages() = default;

void CallPages::onCallStateChanged()
{
    const CallState now = m_call->state().state;
    if (m_lastCallState == now)
        return;
    const bool answered = m_lastCallState == CallState::Incoming
                          && (now == CallState::Connecting || now == CallState::Connected);
    // Incoming to Connecting schedules the page; Connecting to Connected does not, as the last
    // state is no longer Incoming. The flag holds until the call is Idle again.
    if (answered && !m_callPageScheduled) {
        m_callPageScheduled = true;
        // After the frame that shows the new phase.
        m_afterFrame.start(Scheduler::Duration{0}, [this] {
            if (hasRootNavigator(m_container))
                ensureCallPageVisible();
        });
    }
    if (now == CallState::Idle)
        m_callPageScheduled = false;
    m_lastCallState = now;
}

void CallPages::showIncomingCallPage(const CallInfo &callInfo, bool resetStack)
{
    if (!hasRootNavigator(m_container))
        return;
    const std::shared_ptr<AppRouter> router = m_container.read(appRouterProvider);
    if (topRouteName(*router) == kIncomingCallRoute)
        return;
    if (resetStack) {
        while (router->canPop())
            router->pop();
    }
    // See-through over whatever is shown, with nothing dimming it, and only the page closes it.
    router->pushPage(QStringLiteral("IncomingCallPage"), inputsOf(callInfo), PageKind::SeeThroughFade,
                     kIncomingCallRoute, SeeThrough{0, false, Qt::BottomEdge});
}

void CallPages::ensureCallPageVisible(int attempt)
{
    m_call->restoreCall();
    if (!hasRootNavigator(m_container)) {
        // Attempts 0 to 4 make five tries in all, the last about 600 ms after the first.
        if (attempt < kMaxRetries)
            m_retry.start(kRetryDelay, [this, attempt] { ensureCallPageVisible(attempt + 1); });
        return;
    }
    call_page_route::bringForward(*m_container.read(appRouterProvider));
}

} // namespace lanmere
