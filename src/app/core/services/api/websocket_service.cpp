/*
 * Runs one WebSocket at a time, with a heartbeat, a send queue and reconnects. connect() opens a
 * channel through doConnect(), which wires its signals, starts the pings, sends what was queued
 * and subscribes the remembered chats again. Each attempt takes a new generation number; signals
 * and results that carry an older one are ignored, so a replaced socket can't disturb its
 * successor. Coroutines copy m_alive before they wait and check it afterwards, because the service
 * may be destroyed meanwhile. A socket that fails or ends is let go and a reconnect is scheduled.
 */
#include "websocket_service.h"

#include <QLoggingCategory>
#include <QUrl>

#include <boost/json.hpp>

#include <chrono>
#include <utility>

#include "core/platform/connectivity.h"
#include "core/services/api/api_config.h"
#include "core/services/api/one_shot.h"
#include "core/services/api/ws_channel.h"
#include "core/utils/platform_utils.h"
#include "core/utils/with_deadline.h"

namespace lanmere {

// Never log the socket address: it carries the session token.
Q_LOGGING_CATEGORY(lcSocket, "lanmere.socket")

using namespace std::chrono_literals;

namespace {

constexpr auto kHandshakeLimit = 15s;
constexpr auto kHeartbeatPeriod = 25s;
// Shorter than the heartbeat period, so a heartbeat ping is judged before the next one goes out.
constexpr auto kPongWait = 10s;
constexpr int kMissedPongLimit = 3;
constexpr auto kEnsureConnectedLimit = 10s;
constexpr auto kCloseLimit = 2s;

const QString kPing = QStringLiteral("ping");
const QString kPong = QStringLiteral("pong");
const QString kReconnected = QStringLiteral("reconnected");

} // namespace

WebSocketService::WebSocketService(Connectivity &connectivity, AppLifecycle &lifecycle, WsReconnectPolicy policy,
                                   QObject *parent)
    : Notifier(WSConnectionState::Disconnected, parent)
    , m_scheduler(Scheduler::global())
    , m_policy(std::move(policy))
    , m_connectivity(&connectivity)
    , m_pingTimer(m_scheduler)
    , m_reconnectTimer(m_scheduler)
    , m_pongTimeoutTimer(m_scheduler)
    , m_resumeRetryTimer(m_scheduler)
    , m_connectivityHealTimer(m_scheduler)
    , m_reconnectDebounceTimer(m_scheduler)
    , m_reconnectMonitorTimer(m_scheduler)
{
    m_lifecycleConnection = QObject::connect(&lifecycle, &AppLifecycle::stateChanged, this,
                                             [this](AppLifecycle::State state) { didChangeAppLifecycleState(state); });
    setupNetworkListener();
}

WebSocketService::~WebSocketService()
{
    // Coroutines still waiting (on a channel, a probe, a node refresh) find this and stop.
    *m_alive = false;
}

// ---------------------------------------------------------------------------------------
// Connection

QCoro::Task<bool> WebSocketService::connect(QString token, bool isReconnectAttempt)
{
    if (m_disposed)
        co_return true;
    const bool isReconnect = isReconnectAttempt || state() == WSConnectionState::Reconnecting;
    // Stored before the checks below, so a call that joins a running attempt or finds an open
    // socket still leaves its token for the next attempt. The attempt under way keeps the token it
    // started with.
    m_token = token;
    if (m_connectCompleter) {
        // A copy of the pointer, because the member may be reset while this call waits.
        const auto joined = m_connectCompleter;
        const bool succeeded = co_await *joined;
        co_return succeeded;
    }
    if (state() == WSConnectionState::Connected && m_channel)
        co_return true;

    const auto completer = OneShot<bool>::create();
    const quint64 generation = startConnectionGeneration();
    cancelReconnectSchedule();
    m_awaitingPong = false;
    m_lastPingSentAt.reset();
    m_missedPongs = 0;
    // Set before the first wait, so that a connect() made while the socket opens joins this
    // attempt instead of starting a second one.
    m_connectCompleter = completer;
    setState(isReconnect ? WSConnectionState::Reconnecting : WSConnectionState::Connecting);

    const auto alive = m_alive;
    const AttemptResult result = co_await doConnect(token, generation, isReconnect);
    // From here the members may be gone. The completer is held locally, so callers that joined are
    // still released.
    if (!*alive) {
        completer->complete(true);
        co_return true;
    }
    // A disconnect may have taken the completer out meanwhile and a newer attempt set its own,
    // which must not be cleared here.
    if (m_connectCompleter == completer)
        m_connectCompleter.reset();
    // Only an attempt that is still current may change the state and schedule a retry; an outdated
    // one would overwrite what its successor has set.
    if (result == AttemptResult::Failed && generation == m_activeGeneration) {
        setState(isReconnect ? WSConnectionState::Reconnecting : WSConnectionState::Disconnected);
        scheduleReconnect();
        completer->complete(false);
    } else {
        completer->complete(true);
    }
    co_return true;
}

QCoro::Task<WebSocketService::AttemptResult> WebSocketService::doConnect(QString token, quint64 generation,
                                                                           bool isReconnect)
{
    const QUrl url = socketUrl(token);
    // A QPointer turns null if the channel is deleted during a wait, which the checks below rely
    // on.
    QPointer<WsChannel> channel = new WsChannel(m_scheduler, this);
    m_channel = channel;

    const auto alive = m_alive;
    const WsChannel::OpenResult opened = co_await channel->open(url, kHandshakeLimit);
    if (!*alive)
        co_return AttemptResult::Stale;
    // True when a disconnect or a newer attempt took over while the handshake ran. Then m_channel
    // belongs to someone else and is left alone; only this attempt's own channel is closed.
    const bool stale = generation != m_activeGeneration || m_channel != channel;
    if (opened != WsChannel::OpenResult::Opened || stale) {
        if (!stale)
            m_channel = nullptr;
        // Read before closing, since closeChannel() schedules the channel for deletion.
        const QString failure = channel ? channel->failure() : QString();
        co_await closeChannel(channel);
        if (!*alive || stale)
            co_return AttemptResult::Stale;
        qCInfo(lcSocket) << "connection attempt failed:" << failure;
        co_return AttemptResult::Failed;
    }

    listen(channel, generation);
    // Must come before the flush and the subscription below: send() and flushMessageQueue() put
    // frames back in the queue in any other state.
    setState(WSConnectionState::Connected);
    m_reconnectAttempts = 0;
    m_connectedAt = m_scheduler.now();
    m_awaitingPong = false;
    m_lastPingSentAt.reset();
    m_missedPongs = 0;
    m_resumePingTimeouts = 0;
    startPing();
    m_reconnectDebounceTimer.cancel();
    flushMessageQueue();
    // The remembered ids are sent whole, since a new socket knows nothing of the earlier one's
    // subscriptions. Passing the member itself is fine: subscribeChats() appends only ids not yet
    // in it, so the list doesn't change while it is walked.
    if (!m_subscribedChatIds.isEmpty())
        subscribeChats(m_subscribedChatIds);
    m_hasConnectedOnce = true;
    // Checked again because the steps above may have led to a disconnect or a newer attempt, and
    // handlers must not hear of a reconnect that is already over.
    if (isReconnect && generation == m_activeGeneration)
        m_handlers.dispatch(kReconnected, boost::json::object());
    co_return AttemptResult::Opened;
}

QUrl WebSocketService::socketUrl(const QString &token) const
{
    // Both values are escaped here and fromEncoded takes the result as already encoded. A token
    // "a+b&c" becomes "a%2Bb%26c"; unescaped, its & would start another parameter.
    const QByteArray address = ApiConfig::wsUrl().toUtf8() + "?device_type="
        + QUrl::toPercentEncoding(PlatformUtils::deviceType()) + "&token=" + QUrl::toPercentEncoding(token);
    return QUrl::fromEncoded(address);
}

void WebSocketService::listen(WsChannel *channel, quint64 generation)
{
    // Drops the previous channel's signals first, so that m_subscription holds the connections of
    // one channel only.
    cancelSubscription();
    m_subscription = {
        QObject::connect(channel, &WsChannel::textReceived, this,
                         [this, generation](const QString &text) { onMessage(text, generation); }),
        QObject::connect(channel, &WsChannel::errorOccurred, this, [this, generation] { onError(generation); }),
        QObject::connect(channel, &WsChannel::ended, this, [this, generation] { onDone(generation); }),
    };
}

void WebSocketService::cancelSubscription()
{
    for (const QMetaObject::Connection &connection : std::exchange(m_subscription, {}))
        QObject::disconnect(connection);
}

// ---------------------------------------------------------------------------------------
// Incoming frames, socket end

void WebSocketService::onMessage(const QString &text, quint64 generation)
{
    if (m_disposed || generation != m_activeGeneration)
        return;
    const std::optional<WSIncomingFrame> frame = WSIncomingFrame::decode(text);
    if (!frame)
        return;
    // A handler may destroy the service, so the flag is copied before the dispatch and checked
    // before any member is used again.
    const auto alive = m_alive;
    m_handlers.dispatch(frame->type, *frame->object);
    if (*alive && frame->type == kPong)
        applyPong();
}

void WebSocketService::applyPong()
{
    m_awaitingPong = false;
    // Latency runs from the latest ping: a pong 80 ms after it gives 80. The signal goes out only
    // when the number changes.
    if (m_lastPingSentAt) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(m_scheduler.now() - *m_lastPingSentAt);
        const int latency = int(elapsed.count());
        if (latency != m_latencyMs) {
            m_latencyMs = latency;
            Q_EMIT latencyChanged();
        }
    }
    m_missedPongs = 0;
    m_resumePingTimeouts = 0;
    m_pongTimeoutTimer.cancel();
}

void WebSocketService::onError(quint64 generation)
{
    if (m_disposed || generation != m_activeGeneration)
        return;
    qCInfo(lcSocket) << "socket error:" << (m_channel ? m_channel->failure() : QString());
    // Has to precede scheduleReconnect(), because it cancels the reconnect timers too.
    cancelAllTimers();
    forgetChannel();
    scheduleReconnect();
}

void WebSocketService::onDone(quint64 generation)
{
    if (m_disposed || generation != m_activeGeneration)
        return;
    qCInfo(lcSocket) << "socket ended";
    m_pingTimer.cancel();
    m_pongTimeoutTimer.cancel();
    forgetChannel();
    scheduleReconnect();
}

// A socket that failed or ended is let go; it is closed so that nothing of it lingers.
void WebSocketService::forgetChannel()
{
    // The signals go first, so that the end caused by closing doesn't arrive in onDone() and
    // schedule a second reconnect.
    cancelSubscription();
    closeChannel(std::exchange(m_channel, nullptr));
}

// ---------------------------------------------------------------------------------------
// Sending

bool WebSocketService::send(const WSMessage &message)
{
    if (m_disposed)
        return false;
    WSMessage numbered = message;
    // Numbered before it is known whether the frame can go out. A queued frame keeps this number
    // when it is flushed, because the flush calls sendMessage() directly.
    numbered.seq = ++m_seq;
    if (state() == WSConnectionState::Connected)
        return sendMessage(std::move(numbered));
    enqueueMessage(std::move(numbered));
    // False means not sent now: the frame is waiting in the queue, or was dropped as a ping, a
    // pong or for lack of room.
    return false;
}

// Without a socket that takes the frame it goes to the queue: a frame must not be reported
// as sent, nor be lost, while the socket is being replaced.
bool WebSocketService::sendMessage(WSMessage frame)
{
    if (m_channel && m_channel->sendText(frame.toJsonString()))
        return true;
    enqueueMessage(std::move(frame));
    return false;
}

// Pings only make sense on the socket they were meant for; they are never queued.
void WebSocketService::enqueueMessage(WSMessage frame)
{
    if (frame.type == kPing || frame.type == kPong)
        return;
    const QString type = frame.type;
    if (!m_messageQueue.enqueue(std::move(frame)))
        qCWarning(lcSocket) << "send queue full; dropped a frame of type" << type;
}

void WebSocketService::flushMessageQueue()
{
    if (m_messageQueue.isEmpty())
        return;
    // The queue is emptied first because sendMessage() puts a refused frame back; looping over the
    // live queue could then go on without end.
    const QList<WSMessage> frames = m_messageQueue.takeAll();
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (state() != WSConnectionState::Connected) {
            // With five frames and the connection lost after two, the remaining three go back in
            // their order.
            for (qsizetype rest = i; rest < frames.size(); ++rest)
                m_messageQueue.enqueue(frames[rest]);
            return;
        }
        sendMessage(frames[i]);
    }
}

void WebSocketService::subscribeChats(const QStringList &chatIds)
{
    // Remembers each id once for later reconnects. The frame below still carries the whole list
    // given, including ids already remembered.
    for (const QString &chatId : chatIds) {
        if (!m_subscribedChatIds.contains(chatId))
            m_subscribedChatIds.append(chatId);
    }
    boost::json::array ids;
    for (const QString &chatId : chatIds)
        ids.emplace_back(chatId.toStdString());
    send(WSMessage::withData(QStringLiteral("subscribe"), boost::json::object{{"chat_ids", std::move(ids)}}));
}

void WebSocketService::sendTyping(const QString &chatId, bool isTyping)
{
    send(WSMessage::withData(QStringLiteral("typing"),
                             boost::json::object{{"chat_id", chatId.toStdString()},
                                                 {"action", isTyping ? "start" : "stop"}}));
}

// ---------------------------------------------------------------------------------------
// Handlers

QString WebSocketService::registerHandler(const QString &type, WSHandler handler)
{
    return m_handlers.add(type, std::move(handler));
}

void WebSocketService::unregisterHandler(const QString &id)
{
    m_handlers.remove(id);
}

void WebSocketService::removeSpecificHandler(const QString &type, const WSHandler &handler)
{
    m_handlers.removeSpecific(type, handler);
}

// ---------------------------------------------------------------------------------------
// Heartbeat

void WebSocketService::startPing()
{
    m_missedPongs = 0;
    armHeartbeat();
}

void WebSocketService::armHeartbeat()
{
    m_pingTimer.start(kHeartbeatPeriod, [this] {
        if (m_disposed)
            return;
        // Armed again before the ping is sent, so that a cancel happening during the send also
        // stops the next beat.
        armHeartbeat();
        if (state() == WSConnectionState::Connected)
            sendPingWithTimeout();
    });
}

void WebSocketService::sendPingWithTimeout()
{
    if (m_disposed)
        return;
    // Set before sending, so that a pong finds the flag and the time of the ping it answers.
    m_awaitingPong = true;
    m_lastPingSentAt = m_scheduler.now();
    send(WSMessage::ofType(kPing));
    m_pongTimeoutTimer.start(kPongWait, [this] { onHeartbeatPongTimeout(); });
}

void WebSocketService::onHeartbeatPongTimeout()
{
    if (m_disposed || !m_awaitingPong)
        return;
    // Without any pong, pings go out 25, 50 and 75 seconds after connecting and time out at 35, 60
    // and 85; the third miss asks for a reconnect. A pong in between sets the count back to zero.
    if (++m_missedPongs < kMissedPongLimit)
        return;
    m_missedPongs = 0;
    qCInfo(lcSocket) << "no pong for" << kMissedPongLimit << "pings";
    forceReconnectIfAllowed();
}

// ---------------------------------------------------------------------------------------
// Public recovery entries

QCoro::Task<bool> WebSocketService::ensureConnected()
{
    if (m_disposed || !m_token)
        co_return false;
    if (state() == WSConnectionState::Connected && m_channel)
        co_return true;
    // Not awaited: the coroutine runs at once up to its first wait and has set m_connectCompleter
    // by then. If it finished without waiting, the completer is null again, hence the check below.
    if (!m_connectCompleter)
        connect(*m_token, true);
    const auto attempt = m_connectCompleter;
    const auto alive = m_alive;
    if (attempt) {
        // This limit is shorter than the 15 second handshake limit, so the answer can be false
        // while the attempt goes on and succeeds later.
        co_await waitAtMost(attempt, kEnsureConnectedLimit, m_scheduler);
        if (!*alive)
            co_return false;
    }
    // Judged by the state and not by the completer, which is also completed with true when an
    // attempt is abandoned.
    co_return state() == WSConnectionState::Connected && m_channel;
}

void WebSocketService::applyRefreshedHttpToken(const QString &token)
{
    if (m_disposed || token.isEmpty())
        return;
    m_token = token;
    m_reconnectAttempts = 0;
    // The token is part of the socket's address, so a new one takes effect only with a new
    // connection.
    triggerForceReconnect(false);
}

// ---------------------------------------------------------------------------------------
// Tear-down

QCoro::Task<> WebSocketService::disconnect(bool clearToken)
{
    co_await disconnectInternal(clearToken, true, false);
}

void WebSocketService::dispose()
{
    if (m_disposed)
        return;
    // Set before the tear-down, so that callbacks and public calls made during it return early and
    // disconnectInternal() leaves the state untouched.
    m_disposed = true;
    QObject::disconnect(m_lifecycleConnection);
    QObject::disconnect(m_connectivitySubscription);
    cancelAllTimers();
    // Not awaited: it runs at once up to the closing of the channel, which then finishes on its
    // own.
    disconnect(false);
    m_handlers.clear();
    m_messageQueue.clear();
    Notifier::dispose();
}

QCoro::Task<> WebSocketService::disconnectInternal(bool clearToken, bool invalidateActive, bool preserveRecoveringState)
{
    // Comes first, so that an attempt still waiting finds itself outdated and doesn't bring the
    // connection back.
    if (invalidateActive)
        invalidateActiveConnection();
    // Forgets the whole session, so that queued frames and chat subscriptions don't carry over to
    // the next sign-in. Without clearToken they stay for the next connection.
    if (clearToken) {
        m_token.reset();
        m_reconnectAttempts = 0;
        m_hasConnectedOnce = false;
        m_connectedAt.reset();
        m_lastForceReconnectAt.reset();
        m_messageQueue.clear();
        m_subscribedChatIds.clear();
    }
    cancelAllTimers();
    m_awaitingPong = false;
    m_lastPingSentAt.reset();
    m_missedPongs = 0;
    m_resumePingTimeouts = 0;
    cancelSubscription();
    const QPointer<WsChannel> channel = std::exchange(m_channel, nullptr);
    // The state follows at once: the socket is gone for the service even while its close
    // handshake runs, and a connect made meanwhile must see that.
    if (!m_disposed)
        setState(preserveRecoveringState && m_token ? WSConnectionState::Reconnecting : WSConnectionState::Disconnected);
    co_await closeChannel(channel);
}

QCoro::Task<> WebSocketService::closeChannel(QPointer<WsChannel> channel)
{
    if (!channel)
        co_return;
    const auto alive = m_alive;
    // The wait may outlast the service, and the channel is its child, so both are checked before
    // the channel is touched again.
    co_await channel->close(kCloseLimit);
    // A channel that died with the service is gone already.
    if (*alive && channel)
        channel->deleteLater();
}

void WebSocketService::cancelAllTimers()
{
    m_pingTimer.cancel();
    m_pongTimeoutTimer.cancel();
    m_resumeRetryTimer.cancel();
    cancelReconnectSchedule();
    m_connectivityHealTimer.cancel();
    m_reconnectDebounceTimer.cancel();
}

void WebSocketService::cancelReconnectSchedule()
{
    m_reconnectTimer.cancel();
    m_reconnectMonitorTimer.cancel();
}

quint64 WebSocketService::startConnectionGeneration()
{
    // The counter only grows, so a number held by an older callback never becomes current again.
    m_activeGeneration = ++m_generationCounter;
    return m_activeGeneration;
}

void WebSocketService::invalidateActiveConnection()
{
    // Takes a new number without opening a socket, which makes the running attempt and the current
    // channel's signals outdated. The completer is then completed so that callers who joined the
    // attempt don't wait for ever.
    startConnectionGeneration();
    if (const auto completer = std::exchange(m_connectCompleter, nullptr))
        completer->complete(true);
}

} // namespace lanmere
