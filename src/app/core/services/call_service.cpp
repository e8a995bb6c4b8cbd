/*
 * Connects the call service to its surroundings: socket frames become handler calls, timers end
 * calls that ring or connect for too long, and the local controls change the state and the media
 * adapter. Frame and timer callbacks hold a QPointer and check it before acting, since they can
 * fire after the service is gone. Ending, resetting and disposing move the call epoch on, which
 * tells a suspended start or answer that its call is over. After a reset the initial state is
 * published late, so the ended call can still be drawn.
 */
#include "core/services/call_service.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>

#include "core/platform/keep_awake.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/desktop_notification_service/desktop_notification_service.h"
#include "core/services/rtc/rtc_media_adapter_factory.h"
#include "core/state/provider_container.h"
#include "core/ui/frame_clock.h"
#include "core/utils/detached_task.h"

namespace lanmere {

namespace {

// The window the ended call was drawn in: the shown one, else the first.
QQuickWindow *applicationRootWindow()
{
    // Top-level windows that are not Quick windows are skipped; with no Quick window at all the
    // result is null.
    QQuickWindow *first = nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick)
            continue;
        if (quick->isVisible())
            return quick;
        if (!first)
            first = quick;
    }
    return first;
}

} // namespace

CallService::CallService() : CallService(nullptr, nullptr) {}

// The initialisers read m_environment, not the moved-from parameter. Member order matters here:
// m_environment comes before m_scheduler, and m_scheduler before the two timers that take it.
CallService::CallService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<WebSocketService> webSocket,
                         CallServiceEnvironment environment)
    : Notifier(CallServiceState::initial()),
      m_apiClient(std::move(apiClient)),
      m_webSocket(std::move(webSocket)),
      m_environment(std::move(environment)),
      m_scheduler(m_environment.scheduler ? *m_environment.scheduler : Scheduler::global()),
      m_incomingCallTimer(m_scheduler),
      m_connectionTimer(m_scheduler)
{
    if (!m_environment.adapters)
        m_environment.adapters = std::make_shared<RtcMediaAdapterFactory>(RtcSdkInstance(), m_scheduler);
    if (!m_environment.cancelCallNotification) {
        m_environment.cancelCallNotification = [] {
            startDetached(DesktopNotificationService::instance().cancelCallNotification());
        };
    }
    // The desktop has no simulator to check for: the handlers go in at once.
    setupWebSocketListeners();
}

// Covers a service destroyed without dispose(); after a dispose the id list is already empty and
// nothing happens.
CallService::~CallService()
{
    unregisterHandlers();
}

// No null check is needed, because the constructor fills in a factory when the environment has
// none.
bool CallService::hasMediaRuntime() const
{
    return m_environment.adapters->hasMediaRuntime();
}

void CallService::setupWebSocketListeners()
{
    // Dropping earlier registrations first keeps a second set-up from handling each frame twice.
    unregisterHandlers();
    if (!m_webSocket)
        return;
    QPointer<CallService> self(this);
    // A frame whose "data" (or "reason") has another kind is dropped.
    m_socketHandlerIds.append(m_webSocket->registerHandler(
        QStringLiteral("incoming_call"), [self](const boost::json::object &frame) {
            const boost::json::value *data = frame.if_contains("data");
            if (self && data && data->is_object())
                self->handleIncomingCall(data->get_object());
        }));
    m_socketHandlerIds.append(m_webSocket->registerHandler(
        QStringLiteral("call_accepted"), [self](const boost::json::object &frame) {
            if (self && !self->isForAnotherCall(frame))
                self->handleCallAccepted();
        }));
    // Has three outcomes: the text of "reason", the fallback when "data" or "reason" is missing,
    // or nothing when either has the wrong kind. For call_rejected, {"data": {}} gives "decline",
    // while {"data": {"reason": 5}} and {"data": null} give nothing and the frame is dropped.
    const auto reasonOf = [](const boost::json::object &frame, const char *fallback) -> std::optional<QString> {
        const boost::json::value *data = frame.if_contains("data");
        if (!data)
            return QString::fromLatin1(fallback);
        if (!data->is_object())
            return std::nullopt;
        const boost::json::value *reason = data->get_object().if_contains("reason");
        if (!reason)
            return QString::fromLatin1(fallback);
        if (!reason->is_string())
            return std::nullopt;
        return QString::fromUtf8(reason->get_string().data(), qsizetype(reason->get_string().size()));
    };
    m_socketHandlerIds.append(m_webSocket->registerHandler(
        QStringLiteral("call_rejected"), [self, reasonOf](const boost::json::object &frame) {
            const std::optional<QString> reason = reasonOf(frame, "decline");
            if (self && reason && !self->isForAnotherCall(frame))
                startDetached(self->handleCallRejected(*reason));
        }));
    m_socketHandlerIds.append(m_webSocket->registerHandler(
        QStringLiteral("call_ended"), [self, reasonOf](const boost::json::object &frame) {
            const std::optional<QString> reason = reasonOf(frame, "hangup");
            // The end came from the server, so it is not reported back to it.
            if (self && reason && !self->isForAnotherCall(frame))
                startDetached(self->endCall(*reason, false));
        }));
    m_socketHandlerIds.append(m_webSocket->registerHandler(
        QStringLiteral("call_cancelled"), [self](const boost::json::object &frame) {
            if (self && !self->isForAnotherCall(frame))
                startDetached(self->handleCallCancelled());
        }));
}

void CallService::unregisterHandlers()
{
    // The list is emptied before the loop, so a repeated call finds no ids left to unregister.
    const QStringList ids = std::exchange(m_socketHandlerIds, {});
    if (!m_webSocket)
        return;
    for (const QString &id : ids)
        m_webSocket->unregisterHandler(id);
}

void CallService::publish(const CallServiceState::Changes &changes)
{
    setState(state().copyWith(changes));
}

void CallService::toggleMute()
{
    if (m_disposed)
        return;
    const bool muted = !state().isMuted;
    // The adapter's result is not awaited: the state changes at once, and without an adapter it is
    // the only thing that changes.
    if (m_rtcAdapter)
        startDetached(m_rtcAdapter->setMuted(muted));
    publish(CallServiceState::Changes().setIsMuted(muted));
}

void CallService::toggleVideo()
{
    // A voice call has no local video to switch, so the request is ignored.
    if (m_disposed || !state().callInfo || state().callInfo->type != CallType::Video)
        return;
    const bool enabled = !state().isVideoEnabled;
    if (m_rtcAdapter)
        startDetached(m_rtcAdapter->setVideoEnabled(enabled));
    publish(CallServiceState::Changes().setIsVideoEnabled(enabled));
}

void CallService::minimizeCall()
{
    if (!m_disposed)
        setState(state().minimized());
}

void CallService::restoreCall()
{
    if (!m_disposed)
        setState(state().restored());
}

QCoro::Task<bool> CallService::restoreIncomingCallFromSystem()
{
    co_return false;
}

RtcVideoView *CallService::getLocalView()
{
    return m_rtcAdapter ? m_rtcAdapter->buildLocalView() : nullptr;
}

RtcVideoView *CallService::getRemoteView()
{
    const std::optional<CallInfo> &call = state().callInfo;
    // The remote view is bound to a user id, so there is none until the other party's id is known;
    // an empty id counts as unknown.
    if (!m_rtcAdapter || !call || !call->remoteRtcUserId || call->remoteRtcUserId->isEmpty())
        return nullptr;
    return m_rtcAdapter->buildRemoteView(*call->remoteRtcUserId);
}

QCoro::Task<QList<RtcCameraDevice>> CallService::getDesktopCameraDevices()
{
    // A separate adapter is used, so cameras can be listed without a call. The local pointer keeps
    // it alive across the wait, and no member of the service is touched afterwards.
    const std::shared_ptr<RtcMediaAdapter> adapter = m_environment.adapters->createRtcMediaAdapter();
    QCoro::Task<std::optional<QList<RtcCameraDevice>>> listing = adapter->getCameraDevices();
    const std::optional<QList<RtcCameraDevice>> cameras = co_await std::move(listing);
    co_return cameras.value_or(QList<RtcCameraDevice>());
}

void CallService::setPendingDesktopCameraSelection(RtcCameraSelection selection)
{
    // Kept until the next reset clears it, so a choice made before a call still counts when
    // startCall decides whether to send video.
    m_pendingCameraSelection = selection;
    if (selection.disableVideo)
        publish(CallServiceState::Changes().setIsVideoEnabled(false));
}

void CallService::startRingTimeout(std::optional<qint64> callId)
{
    QPointer<CallService> self(this);
    // The callback checks phase and id again, because the call may have changed since the timer
    // started: a timer set for call 7 does nothing while call 8 rings.
    m_incomingCallTimer.start(kRingTimeout, [self, callId] {
        if (!self || self->m_disposed || self->state().state != CallState::Incoming || !self->state().callInfo
            || self->state().callInfo->callId != callId)
            return;
        startDetached(self->rejectCall(QStringLiteral("timeout")));
    });
}

void CallService::startConnectionTimeout()
{
    QPointer<CallService> self(this);
    m_connectionTimer.start(kConnectionTimeout, [self] {
        if (!self || self->m_disposed)
            return;
        const CallState phase = self->state().state;
        // A call that has connected or ended in the meantime is left alone.
        if (phase != CallState::Connecting && phase != CallState::Outgoing)
            return;
        // The text goes out before endCall, whose reset later replaces the whole state.
        self->publish(CallServiceState::Changes().setErrorMessage(kFailedText));
        startDetached(self->endCall(QStringLiteral("connection_timeout")));
    });
}

void CallService::keepAwake(bool on)
{
    if (!m_environment.keepAwake)
        return;
    if (on)
        m_environment.keepAwake->enable();
    else
        m_environment.keepAwake->disable();
}

void CallService::cancelCallNotification()
{
    if (m_environment.cancelCallNotification)
        m_environment.cancelCallNotification();
}

void CallService::resetState()
{
    // m_isStarting is left out on purpose of this list: startCall clears it on its own way out,
    // which may come after this reset.
    m_isAccepting = false;
    m_isEnding = false;
    m_isRejecting = false;
    m_isCancelling = false;
    m_isPreloading = false;
    m_pendingCameraSelection.reset();
    // Done before the disposed check, so a start or answer still waiting sees the end in either
    // case.
    markCallOver();
    keepAwake(false);
    if (m_disposed)
        return;
    QPointer<CallService> self(this);
    // Runs later, so it checks again that the service still exists and was not disposed in the
    // meantime.
    const auto publishInitial = [self] {
        if (self && !self->m_disposed)
            self->setState(CallServiceState::initial());
    };
    // Watchers still see the ended call until it has been drawn once more; a hidden window
    // draws nothing, so the limit ends the wait.
    if (m_environment.frameClock) {
        QQuickWindow *window = m_environment.rootWindow ? m_environment.rootWindow() : applicationRootWindow();
        m_environment.frameClock->afterNextFrame(window, this, publishInitial, kResetFrameLimit);
    } else {
        // Without a frame clock the full limit of 200 ms is waited out.
        m_scheduler.schedule(kResetFrameLimit, publishInitial);
    }
}

QString CallService::classifyError(const RtcError &error, const QString &action)
{
    // The kind is tested before the text, so a time-out that mentions the network still gets the
    // time-out message.
    if (error.kind == RtcError::Kind::TimedOut)
        return action + QStringLiteral("超时，请重试");
    // Lower-cased to match any spelling: "Socket closed" gives kFailedText, whatever the action.
    const QString text = error.text.toLower();
    if (text.contains(QLatin1String("socket")) || text.contains(QLatin1String("network"))
        || text.contains(QLatin1String("connection")))
        return kFailedText;
    return action + QStringLiteral("失败，请重试");
}

void CallService::dispose()
{
    if (m_disposed)
        return;
    // Must come before m_disposed is set, or endCall would return at once. The task runs up to its
    // first wait inside this call, so the epoch moves on and the end request is started when there
    // is an id. When it resumes after that wait it sees m_disposed and stops; the steps below do
    // the rest.
    if (state().isActive())
        startDetached(endCall(QStringLiteral("service_disposed")));
    m_disposed = true;
    markCallOver();
    unregisterHandlers();
    m_incomingCallTimer.cancel();
    m_connectionTimer.cancel();
    // The member is emptied before leave() starts, so nothing running meanwhile picks up an
    // adapter on its way out.
    if (const std::shared_ptr<RtcMediaAdapter> adapter = std::exchange(m_rtcAdapter, nullptr))
        startDetached(adapter->leave());
    m_onIncomingCall = nullptr;
    m_onCallConnected = nullptr;
    m_onCallEnded = nullptr;
    keepAwake(false);
    // The base goes last, since endCall above still reads the state.
    Notifier::dispose();
}

// rootWindow and cancelCallNotification stay unset here, so a reset looks up the application's own
// window and the constructor supplies the toast removal.
const Provider<CallService> callServiceProvider{"callService", [](ProviderContainer &container) {
    CallServiceEnvironment environment;
    environment.scheduler = &container.scheduler();
    environment.adapters = container.read(rtcMediaAdapterFactoryProvider);
    environment.keepAwake = container.read(keepAwakeProvider);
    environment.frameClock = container.read(frameClockProvider);
    return std::make_shared<CallService>(container.read(apiClientProvider), container.read(webSocketServiceProvider),
                                         std::move(environment));
}};

} // namespace lanmere
