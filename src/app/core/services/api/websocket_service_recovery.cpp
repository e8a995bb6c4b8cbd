// The recovery side of WebSocketService: back-off, the monitor after a give-up, forced
// reconnects and their throttle, resume pings with the reachability probe, and the
// reactions to connectivity and to the application's lifecycle.

#include "websocket_service.h"

#include <QLoggingCategory>
#include <QUrl>

#include "core/platform/connectivity.h"
#include "core/services/api/api_config.h"
#include "core/services/api/api_transfer.h"
#include "core/utils/with_deadline.h"

namespace lanmere {

Q_DECLARE_LOGGING_CATEGORY(lcSocket)

using Policy = WsReconnectPolicy;

namespace {

// A plain GET of the server URL on a client of its own, closed when the probe ends.
QCoro::Task<bool> probeServer(QUrl url, Scheduler &scheduler)
{
    // The transport is a local of the coroutine, so it lives across the await and goes away with
    // the probe.
    ApiTransport transport(scheduler);
    ApiTransferRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.timeouts = ApiTimeouts{Policy::kProbeConnectLimit, std::nullopt, Policy::kProbeReceiveLimit};
    const ApiTransferResult result = co_await transport.send(std::move(request));
    co_return result.hasReply();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Back-off and monitor

void WebSocketService::scheduleReconnect()
{
    // A running back-off timer keeps its delay, and the attempt count does not grow when several
    // failures ask for a retry.
    if (m_disposed || m_reconnectTimer.isActive())
        return;
    if (m_reconnectAttempts >= Policy::kMaxAttempts) {
        qCInfo(lcSocket) << "gave up after" << m_reconnectAttempts << "attempts; monitoring";
        setState(WSConnectionState::Disconnected);
        startReconnectMonitor();
        return;
    }
    if (!m_token)
        return;
    setState(WSConnectionState::Reconnecting);
    // The delay is taken from the count before it is raised: the first retry uses backoffDelay(0),
    // the second backoffDelay(1). Once the count has reached kMaxAttempts, the next call goes to
    // the monitor instead.
    const Scheduler::Duration delay = m_policy.backoffDelay(m_reconnectAttempts);
    ++m_reconnectAttempts;
    m_reconnectTimer.start(delay, [this] { runScheduledReconnect(); });
}

QCoro::Task<> WebSocketService::runScheduledReconnect()
{
    if (m_disposed || !m_token)
        co_return;
    // The copy lives in the coroutine's frame and outlasts the service. After an await it has to
    // be tested before any member is read, which is why *alive comes first in the condition.
    const auto alive = m_alive;
    co_await refreshServiceNodeForReconnect();
    if (!*alive || m_disposed || !m_token)
        co_return;
    // Not awaited: the outcome shows in the state. The token is read again after the wait, so one
    // replaced meanwhile is the one used.
    connect(*m_token, true);
}

void WebSocketService::startReconnectMonitor()
{
    m_reconnectMonitorTimer.start(Policy::kMonitorPeriod, [this] {
        if (m_disposed || state() == WSConnectionState::Connected)
            return;
        // Each run arms the next before it acts, so the monitor goes on until a run finds the
        // service disposed or the socket Connected.
        startReconnectMonitor();
        const bool down = state() == WSConnectionState::Disconnected || state() == WSConnectionState::Reconnecting;
        if (m_token && down) {
            // Without this reset the count would still stand at its maximum, and the next
            // scheduleReconnect would give up again at once.
            m_reconnectAttempts = 0;
            triggerForceReconnect(true);
        }
    });
}

// ---------------------------------------------------------------------------------------
// Forced reconnects

QCoro::Task<> WebSocketService::triggerForceReconnect(bool refreshNode)
{
    if (m_disposed)
        co_return;
    // The generation is invalidated before the first wait, so late callbacks of the old socket
    // already count as stale while it closes. That is why disconnectInternal is told not to
    // invalidate again, and to keep both the token and the Reconnecting state.
    invalidateActiveConnection();
    setState(WSConnectionState::Reconnecting);
    const auto alive = m_alive;
    co_await disconnectInternal(false, false, true);
    if (!*alive)
        co_return;
    m_reconnectAttempts = 0;
    if (refreshNode && m_token) {
        co_await refreshServiceNodeForReconnect();
        if (!*alive)
            co_return;
    }
    // The token and the disposed flag are tested again because a disconnect or dispose may have
    // run during the waits above.
    if (m_token && !m_disposed)
        co_await connect(*m_token, true);
}

QCoro::Task<> WebSocketService::refreshServiceNodeForReconnect()
{
    // Whatever comes of it, the next attempt builds its address from the current server.
    co_await withDeadline(ApiConfig::failoverFromCurrentNode(ApiConfig::serverUrl()), Policy::kNodeRefreshLimit,
                          m_scheduler);
}

QCoro::Task<> WebSocketService::forceReconnectIfAllowed(Scheduler::Duration minInterval)
{
    // While m_connectCompleter is set, a forced reconnect would tear down the attempt that is
    // under way, so it is left to finish.
    if (m_disposed || !m_token || m_connectCompleter)
        co_return;
    if (shouldThrottleForceReconnect(minInterval))
        co_return;
    // Stamped before the wait, so a second caller that arrives while this reconnect is suspended
    // is already throttled.
    m_lastForceReconnectAt = m_scheduler.now();
    co_await triggerForceReconnect(true);
}

bool WebSocketService::shouldThrottleForceReconnect(Scheduler::Duration minInterval) const
{
    const Scheduler::TimePoint now = m_scheduler.now();
    // This window holds in every state and its length is the caller's choice. The guard below it
    // protects only a Connected socket that opened a short while ago, whatever interval was asked
    // for.
    if (Policy::isWithinWindow(m_lastForceReconnectAt, now, minInterval))
        return true;
    return state() == WSConnectionState::Connected && Policy::isWithinWindow(m_connectedAt, now, Policy::kOpenGuard);
}

QCoro::Task<> WebSocketService::enterReconnectMode()
{
    if (m_disposed || !m_token)
        co_return;
    // A back-off already counting down is kept; tearing down again would only restart the wait
    // with a longer step.
    if (state() == WSConnectionState::Reconnecting && m_reconnectTimer.isActive())
        co_return;
    invalidateActiveConnection();
    const auto alive = m_alive;
    co_await disconnectInternal(false, false, true);
    if (!*alive)
        co_return;
    // Unlike triggerForceReconnect, this path neither resets the attempt count nor connects at
    // once: the next attempt waits for its back-off.
    scheduleReconnect();
}

// ---------------------------------------------------------------------------------------
// Resume pings and the reachability probe

void WebSocketService::sendResumePing()
{
    if (m_disposed || state() != WSConnectionState::Connected)
        return;
    // A recent ping still waiting for its pong is not doubled. An older unanswered one falls
    // through and is replaced, with a new send time and a new timeout.
    if (m_awaitingPong && Policy::isWithinWindow(m_lastPingSentAt, m_scheduler.now(), Policy::kResumePongWait))
        return;
    m_awaitingPong = true;
    m_lastPingSentAt = m_scheduler.now();
    send(WSMessage::ofType(QStringLiteral("ping")));
    m_pongTimeoutTimer.start(Policy::kResumePongWait, [this] {
        if (!m_disposed && m_awaitingPong)
            handleResumePingTimeout();
    });
}

QCoro::Task<> WebSocketService::handleResumePingTimeout()
{
    if (m_disposed || state() != WSConnectionState::Connected || !m_awaitingPong)
        co_return;
    // The first timeout is checked with a probe, the second is not. With a reachable server the
    // count goes 0 to 1 and the ping is repeated; if that one times out too, 2 skips the probe,
    // the count returns to 0 and a reconnect is asked for. An unreachable server leads there on
    // the first timeout.
    if (++m_resumePingTimeouts == 1) {
        const auto alive = m_alive;
        const bool reachable = co_await quickProbeApiReachable();
        // The pong may have come, or the link gone, while the probe ran; either one settles the
        // matter without a reconnect.
        if (!*alive || m_disposed || state() != WSConnectionState::Connected || !m_awaitingPong)
            co_return;
        if (reachable) {
            m_resumeRetryTimer.start(Policy::kResumeRetryDelay, [this] {
                if (state() == WSConnectionState::Connected && m_awaitingPong)
                    sendResumePing();
            });
            co_return;
        }
    }
    m_resumePingTimeouts = 0;
    co_await forceReconnectIfAllowed();
}

QCoro::Task<bool> WebSocketService::quickProbeApiReachable()
{
    return probeServer(QUrl(ApiConfig::serverUrl()), m_scheduler);
}

// ---------------------------------------------------------------------------------------
// Connectivity

void WebSocketService::setupNetworkListener()
{
    m_connectivitySubscription = QObject::connect(m_connectivity, &Connectivity::changed, this,
                                                  [this](Connectivity::Kind kind) {
                                                      onConnectivityChanged(kind != Connectivity::Kind::None);
                                                  });
}

void WebSocketService::onConnectivityChanged(bool online)
{
    // The old value is read before it is overwritten, and the flag is updated even without a token
    // so that it is right once one arrives. It starts as true, so a first report of being online
    // is handled as a change of network.
    const bool wasOnline = m_networkOnline;
    m_networkOnline = online;
    if (!m_token)
        return;
    if (online && wasOnline) {
        // From one network to another.
        if (state() == WSConnectionState::Disconnected || state() == WSConnectionState::Reconnecting)
            debounceReconnectWhileDisconnected();
        else if (state() == WSConnectionState::Connected)
            scheduleConnectivityHeal();
        return;
    }
    if (online) {
        // The pending debounce is dropped because the forced reconnect below takes over its work.
        m_reconnectDebounceTimer.cancel();
        m_reconnectAttempts = 0;
        forceReconnectIfAllowed(Policy::kNetworkReturnWindow);
        return;
    }
    // A first connection that never succeeded is not turned into a recovery, and an attempt still
    // Connecting is left to end by itself.
    if (m_hasConnectedOnce && state() != WSConnectionState::Connecting)
        enterReconnectMode();
}

void WebSocketService::scheduleConnectivityHeal()
{
    m_connectivityHealTimer.start(Policy::kConnectivitySettleDelay, [this] {
        if (m_disposed || !m_token || !m_networkOnline)
            return;
        // The state is read when the timer fires: a link still up is verified, one that dropped
        // meanwhile is connected afresh, and Connecting or Reconnecting is left to the work
        // already under way.
        if (state() == WSConnectionState::Connected) {
            verifyTransportAfterConnectivityChange();
        } else if (state() == WSConnectionState::Disconnected) {
            m_reconnectAttempts = 0;
            connect(*m_token, true);
        }
    });
}

QCoro::Task<> WebSocketService::verifyTransportAfterConnectivityChange()
{
    if (m_disposed || state() != WSConnectionState::Connected)
        co_return;
    const auto alive = m_alive;
    const bool reachable = co_await quickProbeApiReachable();
    if (!*alive || m_disposed || state() != WSConnectionState::Connected)
        co_return;
    // A reply shows that the server can be reached over the new network, not that this socket
    // survived the change, so a ping has to decide that.
    if (reachable)
        sendResumePing();
    else
        co_await forceReconnectIfAllowed();
}

void WebSocketService::debounceReconnectWhileDisconnected()
{
    m_reconnectDebounceTimer.start(Policy::kReconnectDebounce, [this] {
        const WSConnectionState now = state();
        if (m_disposed || !m_token || !m_networkOnline || now == WSConnectionState::Connected
            || now == WSConnectionState::Connecting || m_connectCompleter)
            return;
        m_reconnectAttempts = 0;
        // A back-off that is still waiting is cut short. The timer is cancelled first, or it would
        // later fire a second attempt. Reconnecting without a timer takes the forced path, which
        // is throttled.
        if (now == WSConnectionState::Disconnected || m_reconnectTimer.isActive()) {
            m_reconnectTimer.cancel();
            connect(*m_token, true);
        } else {
            forceReconnectIfAllowed(Policy::kNetworkReturnWindow);
        }
    });
}

// ---------------------------------------------------------------------------------------
// Application lifecycle

void WebSocketService::didChangeAppLifecycleState(AppLifecycle::State lifecycleState)
{
    if (m_disposed)
        return;
    switch (lifecycleState) {
    case AppLifecycle::State::Resumed:
        // Paused and Hidden put the slower background ping on m_pingTimer, so an open link goes
        // back to startPing on return.
        if (state() == WSConnectionState::Connected)
            startPing();
        checkAndReconnect();
        nudgeReconnectIfConnectivityOnline();
        break;
    case AppLifecycle::State::Paused:
    case AppLifecycle::State::Hidden:
        startBackgroundPing();
        break;
    case AppLifecycle::State::Inactive:
    case AppLifecycle::State::Detached:
        break;
    }
}

void WebSocketService::startBackgroundPing()
{
    m_pingTimer.start(Policy::kBackgroundPingPeriod, [this] {
        if (m_disposed)
            return;
        // Armed again before sending, so the cycle goes on while the link is down and pings resume
        // once it is back. No pong timeout is set here, unlike in sendResumePing.
        startBackgroundPing();
        if (state() == WSConnectionState::Connected)
            send(WSMessage::ofType(QStringLiteral("ping")));
    });
}

void WebSocketService::checkAndReconnect()
{
    if (!m_token)
        return;
    switch (state()) {
    case WSConnectionState::Disconnected:
        m_reconnectAttempts = 0;
        connect(*m_token, true);
        break;
    case WSConnectionState::Connected:
        // A ping already waiting for its pong is left to its own timeout.
        if (!m_awaitingPong)
            sendResumePing();
        break;
    case WSConnectionState::Connecting:
    case WSConnectionState::Reconnecting:
        break;
    }
}

QCoro::Task<> WebSocketService::nudgeReconnectIfConnectivityOnline()
{
    if (m_disposed || !m_token || !m_connectivity->isOnline())
        co_return;
    if (state() == WSConnectionState::Disconnected) {
        m_reconnectTimer.cancel();
        m_reconnectAttempts = 0;
        co_await connect(*m_token, true);
    } else if (state() == WSConnectionState::Reconnecting && !m_reconnectTimer.isActive() && !m_connectCompleter) {
        m_reconnectAttempts = 0;
        co_await connect(*m_token, true);
    }
}

} // namespace lanmere
