#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

#include "core/services/call_service_state.h"
#include "core/services/rtc/rtc_camera_device.h"
#include "core/services/rtc/rtc_credentials.h"
#include "core/services/rtc/rtc_error.h"
#include "core/services/rtc/rtc_media_adapter.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/scheduler.h"

class QQuickWindow;

namespace lanmere {

class ApiClient;
class FrameClock;
class KeepAwake;
class RtcMediaAdapterFactory;
class WebSocketService;

// What the call service works with besides the REST client and the socket. Left empty, a
// service runs on the global scheduler with no media runtime, no keep-awake and no frames
// (a reset then waits out its limit).
struct CallServiceEnvironment
{
    Scheduler *scheduler = nullptr;
    std::shared_ptr<RtcMediaAdapterFactory> adapters;
    std::shared_ptr<KeepAwake> keepAwake;
    std::shared_ptr<FrameClock> frameClock;
    std::function<QQuickWindow *()> rootWindow;
    // Removes the incoming-call toast; the desktop notification service's by default.
    std::function<void()> cancelCallNotification;
};

// The one-to-one calls of the client: signals them to the server, reacts to the call frames
// of the socket, runs the ring and connection time-outs and drives one media adapter per
// call. A call is connected only when the media room shows the other party. Without a media
// runtime every start or answer ends with "音视频服务未启用" while calls still ring.
class CallService : public Notifier<CallServiceState>
{
public:
    using IncomingCallHandler = std::function<void(const CallInfo &)>;
    using CallConnectedHandler = std::function<void()>;
    using CallEndedHandler = std::function<void(const QString &reason)>;

    static constexpr Scheduler::Duration kRingTimeout{30000};
    static constexpr Scheduler::Duration kConnectionTimeout{20000};
    // The longest a reset waits for the root window's next frame.
    static constexpr Scheduler::Duration kResetFrameLimit{200};

    static inline const QString kFailedText = QStringLiteral("通话失败，请重试");
    static inline const QString kReconnectingText = QStringLiteral("连接恢复中，请稍后重试");
    static inline const QString kUnavailableText = QStringLiteral("音视频服务未启用");
    static inline const QString kCameraRefusedText = QStringLiteral("所选摄像头不可用，已关闭本地视频");

    CallService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<WebSocketService> webSocket,
                CallServiceEnvironment environment = {});
    ~CallService() override;

    // Each slot holds one callback; a later one replaces it.
    void setOnIncomingCall(IncomingCallHandler handler) { m_onIncomingCall = std::move(handler); }
    const IncomingCallHandler &onIncomingCall() const { return m_onIncomingCall; }
    void setOnCallConnected(CallConnectedHandler handler) { m_onCallConnected = std::move(handler); }
    void setOnCallEnded(CallEndedHandler handler) { m_onCallEnded = std::move(handler); }

    // Whether calls can carry media on this build at all.
    bool hasMediaRuntime() const;

    // Places an outgoing call; false leaves the reason in the state's errorMessage.
    virtual QCoro::Task<bool> startCall(QString targetUserId, QString targetName, std::optional<QString> targetAvatar,
                                        CallType type);
    // Answers the ringing call; true once its media room was joined. (Virtual for scripted
    // answers in the call screens' tests.)
    virtual QCoro::Task<bool> acceptCall();
    QCoro::Task<> rejectCall(QString reason = QStringLiteral("decline"));
    // The caller hangs up while the other side still rings.
    QCoro::Task<> cancelCall();
    QCoro::Task<> endCall(QString reason = QStringLiteral("hangup"), bool notifyServer = true);

    // The socket frames' entry points ("data" of the frame).
    void handleIncomingCall(const boost::json::object &data);
    void handleCallAccepted();
    QCoro::Task<> handleCallRejected(QString reason);
    QCoro::Task<> handleCallCancelled();

    void toggleMute();
    void toggleVideo();
    void minimizeCall();
    void restoreCall();
    // The desktop has no system call screen: never a call to restore.
    QCoro::Task<bool> restoreIncomingCallFromSystem();

    // The current call's views; null without an adapter (or without a remote party).
    RtcVideoView *getLocalView();
    RtcVideoView *getRemoteView();

    // The cameras a fresh adapter sees; empty on any failure.
    virtual QCoro::Task<QList<RtcCameraDevice>> getDesktopCameraDevices();
    // Kept for the next media set-up; the no-camera choice also turns the local video off now.
    void setPendingDesktopCameraSelection(RtcCameraSelection selection);
    const std::optional<RtcCameraSelection> &pendingDesktopCameraSelection() const { return m_pendingCameraSelection; }

    void dispose() override;

protected:
    // For scripted doubles of the conversation's tests: no server, no socket.
    CallService();

private:
    struct Presence;

    void setupWebSocketListeners();
    void unregisterHandlers();
    void publish(const CallServiceState::Changes &changes);
    // A call frame naming another call than the current one.
    bool isForAnotherCall(const boost::json::object &frame) const;
    void startRingTimeout(std::optional<qint64> callId);
    void startConnectionTimeout();
    // Marks the call being set up as over, at once.
    void markCallOver() { ++m_callEpoch; }

    QCoro::Task<> loadConfig();
    QCoro::Task<> loadConfigIfNeeded();
    // The server allows calls through its media provider.
    bool hasCallConfig() const { return m_rtcEnabled && m_sdkAppId.value_or(0) > 0; }
    // Calls are possible: the server allows them and this build can carry their media. A call
    // placed or answered without a runtime would only ring someone for nothing.
    bool isRtcReady() const { return hasCallConfig() && hasMediaRuntime(); }
    QCoro::Task<> preloadForIncoming();
    // What a failed start (or answer) leaves: the room left, the server told, idle at once.
    QCoro::Task<> failStart(RtcError error, std::optional<qint64> callId, QString action);

    QCoro::Task<RtcOutcome> initializeRtc(RTCCredentials credentials);
    // The call's adapter made and its room joined; the join is left out once `over` holds.
    QCoro::Task<RtcOutcome> initializeAndJoin(RTCCredentials credentials, CallType type, std::function<bool()> over);
    // The room left, the ended slot told, the initial state after the next frame.
    QCoro::Task<> finishCall(QString reason);
    QCoro::Task<> applyPendingDesktopCameraSelection(std::shared_ptr<RtcMediaAdapter> adapter);
    void markRemoteRtcConnected(const QString &rtcUserId, bool audio, bool entered, bool video);
    QCoro::Task<> leaveChannel();
    void resetState();
    void keepAwake(bool on);
    void cancelCallNotification();
    QCoro::Task<> postEnd(qint64 callId, QString reason);

    static QString classifyError(const RtcError &error, const QString &action);

    std::shared_ptr<ApiClient> m_apiClient;
    std::shared_ptr<WebSocketService> m_webSocket;
    CallServiceEnvironment m_environment;
    Scheduler &m_scheduler;
    std::shared_ptr<RtcMediaAdapter> m_rtcAdapter;
    std::optional<qint64> m_sdkAppId;
    bool m_rtcEnabled = false;
    std::optional<RtcCameraSelection> m_pendingCameraSelection;
    IncomingCallHandler m_onIncomingCall;
    CallConnectedHandler m_onCallConnected;
    CallEndedHandler m_onCallEnded;
    bool m_isAccepting = false;
    bool m_isEnding = false;
    bool m_isRejecting = false;
    bool m_isCancelling = false;
    bool m_isStarting = false;
    bool m_isPreloading = false;
    QStringList m_socketHandlerIds;
    bool m_disposed = false;
    // Moves on whenever a call ends, so a start or answer under way sees its call is over.
    quint64 m_callEpoch = 0;
    SingleTimer m_incomingCallTimer;
    SingleTimer m_connectionTimer;
};

// The process's call service, rebuilt (the old one disposed) with the REST client or the socket.
extern const Provider<CallService> callServiceProvider;

} // namespace lanmere
