#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

#include "core/platform/app_lifecycle.h"
#include "core/services/api/ws_frame_queue.h"
#include "core/services/api/ws_handler_registry.h"
#include "core/services/api/ws_message.h"
#include "core/services/api/ws_reconnect_policy.h"
#include "core/state/notifier.h"
#include "core/utils/scheduler.h"

class QUrl;

namespace lanmere {

class Connectivity;
class WsChannel;
template <typename T>
class OneShot;

// The client's one realtime socket. It opens with the session token, hands every JSON object
// frame to the handlers registered for its "type", numbers and sends the client's frames
// (queueing up to 500 while the socket is down), checks the link with a heartbeat, and
// brings a lost link back by itself: back-off, forced reconnects, reactions to connectivity
// and to the application's lifecycle. Its state value is the connection state.
//
//     const QString id = socket.registerHandler("new_message", [](const boost::json::object &frame) { … });
//     socket.subscribeChats({chatId});
//     socket.unregisterHandler(id);
//
// Every timer, callback and wait re-checks the disposed flag and the connection generation,
// so nothing of an abandoned socket acts after a newer one started.
class WebSocketService final : public Notifier<WSConnectionState>
{
    Q_OBJECT
public:
    // Uses Scheduler::global() as it is at construction.
    WebSocketService(Connectivity &connectivity, AppLifecycle &lifecycle,
                     WsReconnectPolicy policy = WsReconnectPolicy(), QObject *parent = nullptr);
    ~WebSocketService() override;

    // One connection attempt, single flight. A call while an attempt is under way only
    // replaces the stored token and joins it: the result is then false when that attempt
    // failed. The call that starts an attempt always gets true; the state tells the outcome.
    QCoro::Task<bool> connect(QString token, bool isReconnectAttempt = false);
    // Gives the frame the next sequence number and hands it to the socket: true only then.
    // While the socket is down it is queued (pings excepted) and the result is false.
    bool send(const WSMessage &message);
    // Remembers the chats (re-subscribed after every open) and sends "subscribe".
    void subscribeChats(const QStringList &chatIds);
    void sendTyping(const QString &chatId, bool isTyping);

    QString registerHandler(const QString &type, WSHandler handler);
    void unregisterHandler(const QString &id);
    void removeSpecificHandler(const QString &type, const WSHandler &handler);
    int handlerCount(const QString &type) const { return m_handlers.count(type); }

    // Connects when needed and waits up to 10 s; whether the socket is open. Never fails.
    QCoro::Task<bool> ensureConnected();
    // Takes a token from the REST client's refresh and reconnects with it at once.
    void applyRefreshedHttpToken(const QString &token);
    // Closes the socket; with clearToken also forgets the token, the queue and the chats.
    QCoro::Task<> disconnect(bool clearToken = false);
    // Ends the service for good.
    void dispose() override;

    // The last ping-to-pong time in whole milliseconds; latencyChanged() tells of a new value.
    int latencyMs() const { return m_latencyMs; }

    // The application's lifecycle observer; connected to the lifecycle source given at
    // construction.
    void didChangeAppLifecycleState(AppLifecycle::State state);

Q_SIGNALS:
    void latencyChanged();

private:
    enum class AttemptResult { Opened, Failed, Stale };

    // Connection, frames, sending, heartbeat, tear-down.
    QCoro::Task<AttemptResult> doConnect(QString token, quint64 generation, bool isReconnect);
    QUrl socketUrl(const QString &token) const;
    void listen(WsChannel *channel, quint64 generation);
    void cancelSubscription();
    void onMessage(const QString &text, quint64 generation);
    void onError(quint64 generation);
    void onDone(quint64 generation);
    void forgetChannel();
    bool sendMessage(WSMessage frame);
    void enqueueMessage(WSMessage frame);
    void flushMessageQueue();
    void startPing();
    void armHeartbeat();
    void sendPingWithTimeout();
    void onHeartbeatPongTimeout();
    void applyPong();
    QCoro::Task<> disconnectInternal(bool clearToken, bool invalidateActiveConnection, bool preserveRecoveringState);
    QCoro::Task<> closeChannel(QPointer<WsChannel> channel);
    void cancelAllTimers();
    void cancelReconnectSchedule();
    quint64 startConnectionGeneration();
    void invalidateActiveConnection();

    // Recovery and liveness.
    void scheduleReconnect();
    QCoro::Task<> runScheduledReconnect();
    void startReconnectMonitor();
    QCoro::Task<> triggerForceReconnect(bool refreshNode = true);
    QCoro::Task<> refreshServiceNodeForReconnect();
    QCoro::Task<> forceReconnectIfAllowed(Scheduler::Duration minInterval = WsReconnectPolicy::kForceReconnectWindow);
    bool shouldThrottleForceReconnect(Scheduler::Duration minInterval) const;
    QCoro::Task<> enterReconnectMode();
    void sendResumePing();
    QCoro::Task<> handleResumePingTimeout();
    QCoro::Task<bool> quickProbeApiReachable();
    void setupNetworkListener();
    void onConnectivityChanged(bool online);
    void scheduleConnectivityHeal();
    QCoro::Task<> verifyTransportAfterConnectivityChange();
    void debounceReconnectWhileDisconnected();
    void startBackgroundPing();
    void checkAndReconnect();
    QCoro::Task<> nudgeReconnectIfConnectivityOnline();

    Scheduler &m_scheduler;
    WsReconnectPolicy m_policy;
    Connectivity *m_connectivity;
    // Shared with running coroutines: false once the service is destroyed.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QMetaObject::Connection m_lifecycleConnection;
    QMetaObject::Connection m_connectivitySubscription;

    QPointer<WsChannel> m_channel;
    QList<QMetaObject::Connection> m_subscription;
    SingleTimer m_pingTimer;
    SingleTimer m_reconnectTimer;
    SingleTimer m_pongTimeoutTimer;
    SingleTimer m_resumeRetryTimer;
    SingleTimer m_connectivityHealTimer;
    SingleTimer m_reconnectDebounceTimer;
    SingleTimer m_reconnectMonitorTimer;

    int m_reconnectAttempts = 0;
    std::int64_t m_seq = 0;
    int m_latencyMs = 0;
    int m_missedPongs = 0;
    int m_resumePingTimeouts = 0;
    quint64 m_generationCounter = 0;
    quint64 m_activeGeneration = 0;
    bool m_hasConnectedOnce = false;
    bool m_awaitingPong = false;
    bool m_disposed = false;
    bool m_networkOnline = true;
    std::optional<Scheduler::TimePoint> m_lastPingSentAt;
    std::optional<Scheduler::TimePoint> m_connectedAt;
    std::optional<Scheduler::TimePoint> m_lastForceReconnectAt;
    std::optional<QString> m_token;
    std::shared_ptr<OneShot<bool>> m_connectCompleter;

    WsHandlerRegistry m_handlers;
    WsFrameQueue m_messageQueue;
    QStringList m_subscribedChatIds; // in the order first subscribed, each once
};

} // namespace lanmere
