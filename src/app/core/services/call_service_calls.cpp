// The call service's operations that talk to the server: placing, answering, declining,
// cancelling and ending a call, and the call configuration.

#include <QPointer>

#include "core/services/api/api_client.h"
#include "core/services/api/websocket_service.h"
#include "core/services/call_service.h"
#include "core/services/rtc/rtc_media_adapter.h"
#include "core/utils/detached_task.h"

namespace lanmere {

namespace {

// Passed to classifyError, which appends the outcome: "通话" becomes "通话失败，请重试", or "通话超时，请重试" after
// a time-out.
const QString kCallAction = QStringLiteral("通话");
const QString kAnswerAction = QStringLiteral("接听");

// Never shown: it leads to the action's failure text.
RtcError invalidCallInfo()
{
    // The kind is not TimedOut and the text has none of the network words, so classifyError falls
    // through to its last case.
    return RtcError{RtcError::Kind::InvalidCredentials, QStringLiteral("通话信息无效")};
}

boost::json::value callIdJson(std::optional<qint64> callId)
{
    // A missing id is sent as an explicit null, so the "call_id" member is present either way.
    return callId ? boost::json::value(*callId) : boost::json::value(nullptr);
}

// The value must already be known to be a string, as get_string does not convert; startCall checks
// the kind first.
QString jsonText(const boost::json::value &value)
{
    const boost::json::string &text = value.get_string();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QCoro::Task<> CallService::loadConfig()
{
    if (!m_apiClient)
        co_return;
    QPointer<CallService> self(this);
    QCoro::Task<ApiResponse<>> loading = m_apiClient->get("/call/config");
    const ApiResponse<> reply = co_await std::move(loading);
    // A failed or odd reply keeps the configuration of the last good load. A good reply replaces
    // both values, so one without "enabled" switches calls off.
    if (!self || !reply.isSuccess() || !reply.data() || !reply.data()->is_object())
        co_return;
    const boost::json::object &config = reply.data()->get_object();
    const boost::json::value *enabled = config.if_contains("enabled");
    const boost::json::value *provider = config.if_contains("provider");
    m_rtcEnabled = enabled && enabled->is_bool() && enabled->get_bool() && provider && provider->is_string()
                   && provider->get_string() == "tencent";
    m_sdkAppId = readIntegerOrNumericText(config.if_contains("sdk_app_id"));
}

QCoro::Task<> CallService::loadConfigIfNeeded()
{
    // Spares acceptCall a request when an earlier load already allows calls; startCall uses
    // loadConfig directly and asks anew each time.
    if (hasCallConfig())
        co_return;
    QCoro::Task<> loading = loadConfig();
    co_await std::move(loading);
}

QCoro::Task<> CallService::postEnd(qint64 callId, QString reason)
{
    if (!m_apiClient)
        co_return;
    const boost::json::value body = boost::json::object{{"call_id", callId}, {"reason", reason.toStdString()}};
    QCoro::Task<ApiResponse<>> ending = m_apiClient->post("/call/end", body);
    // No member is used after this wait, so the service may be gone by then and no QPointer is
    // needed.
    co_await std::move(ending); // a failure changes nothing here
}

QCoro::Task<> CallService::failStart(RtcError error, std::optional<qint64> callId, QString action)
{
    QPointer<CallService> self(this);
    const QString text = classifyError(error, action);
    QCoro::Task<> leaving = leaveChannel();
    co_await std::move(leaving);
    if (!self)
        co_return;
    // Id 0 stands for "no id in the reply" in startCall, so there is no call to end on the server.
    if (callId && *callId != 0) {
        QCoro::Task<> ending = postEnd(*callId, QStringLiteral("client_error"));
        co_await std::move(ending);
        if (!self)
            co_return;
    }
    // Goes to Idle directly and not through resetState, whose later publishing of the initial
    // state would replace this error text.
    publish(CallServiceState::Changes().setState(CallState::Idle).setClearCallInfo().setErrorMessage(text));
}

QCoro::Task<RtcOutcome> CallService::initializeAndJoin(RTCCredentials credentials, CallType type,
                                                       std::function<bool()> over)
{
    QPointer<CallService> self(this);
    QCoro::Task<RtcOutcome> initializing = initializeRtc(std::move(credentials));
    const RtcOutcome failure = co_await std::move(initializing);
    // self is tested before over(), because the callers' predicates read the service through a raw
    // this. When the call is over, the empty outcome returned here looks like success, so callers
    // must check their own predicate before trusting it.
    if (!self || failure || over())
        co_return failure;
    QCoro::Task<RtcOutcome> joining =
        m_rtcAdapter->join(type == CallType::Video ? RTCMediaMode::Video : RTCMediaMode::Voice);
    co_return co_await std::move(joining);
}

QCoro::Task<bool> CallService::startCall(QString targetUserId, QString targetName, std::optional<QString> targetAvatar,
                                         CallType type)
{
    if (m_disposed)
        co_return false;
    // The state shows nothing of the new call until Outgoing is published after the server's
    // reply; m_isStarting blocks a second start in that gap.
    if (m_isStarting || state().isActive()) {
        publish(CallServiceState::Changes().setErrorMessage(kFailedText));
        co_return false;
    }
    QPointer<CallService> self(this);
    m_isStarting = true;
    // Writes through this, so each exit after a wait must test self before using it. Without a
    // text it only clears m_isStarting and leaves the current error message as it is.
    const auto refuse = [this](const std::optional<QString> &text) {
        if (text)
            publish(CallServiceState::Changes().setErrorMessage(*text));
        m_isStarting = false;
        return false;
    };

    QCoro::Task<> configuring = loadConfig();
    co_await std::move(configuring);
    if (!self)
        co_return false;
    if (m_disposed)
        co_return refuse(std::nullopt);
    // The state is tested again because an incoming call may have arrived while the configuration
    // was loading.
    if (!isRtcReady() || state().isActive())
        co_return refuse(kFailedText);
    // The other side's accept, reject and hang-up arrive as socket frames, so a call placed
    // without the socket would never hear of them.
    if (m_webSocket && m_webSocket->state() != WSConnectionState::Connected) {
        QCoro::Task<bool> connecting = m_webSocket->ensureConnected();
        const bool connected = co_await std::move(connecting);
        if (!self)
            co_return false;
        if (!connected)
            co_return refuse(kReconnectingText);
    }
    // The desktop asks no microphone permission.

    const boost::json::value body =
        boost::json::object{{"target_user_id", targetUserId.toStdString()}, {"call_type", callTypeText(type).toStdString()}};
    QCoro::Task<ApiResponse<>> creating = m_apiClient->post("/call/create", body);
    const ApiResponse<> reply = co_await std::move(creating);
    if (!self)
        co_return false;
    if (!reply.isSuccess() || !reply.data())
        co_return refuse(reply.message());

    const boost::json::object *data = reply.data()->if_object();
    const boost::json::value *channelValue = data ? data->if_contains("channel_name") : nullptr;
    const boost::json::value *idValue = data ? data->if_contains("call_id") : nullptr;
    // Only a value of the wrong kind, null included, stops here; missing ones become an empty name
    // and id 0 below. No id is passed on, so the server gets no end request.
    if ((channelValue && !channelValue->is_string()) || (idValue && !idValue->is_int64())) {
        QCoro::Task<> failing = failStart(invalidCallInfo(), std::nullopt, kCallAction);
        co_await std::move(failing);
        co_return self ? refuse(std::nullopt) : false;
    }
    const QString channelName = channelValue ? jsonText(*channelValue) : QString();
    const qint64 callId = idValue ? idValue->get_int64() : 0;
    const RTCCredentials credentials = RTCCredentials::fromJson(*reply.data());
    std::optional<RtcError> failure;
    // Does not return yet: the shared failure branch below also ends the call on the server when
    // the reply carried an id.
    if (channelName.isEmpty() || !credentials.isValid())
        failure = invalidCallInfo();

    if (!failure) {
        CallInfo info;
        info.callId = callId;
        info.channelName = channelName;
        // For an outgoing call the caller fields hold the person being called, so callInfo names
        // the other party.
        info.callerId = targetUserId;
        info.callerName = targetName;
        info.avatar = targetAvatar;
        info.type = type;
        info.isOutgoing = true;
        info.startTime = Timestamp::fromSchedulerTime(m_scheduler.now());
        // A no-camera choice made before the call starts a video call with the local video off.
        const bool sendsVideo =
            type == CallType::Video && !(m_pendingCameraSelection && m_pendingCameraSelection->disableVideo);
        publish(CallServiceState::Changes().setState(CallState::Outgoing).setCallInfo(info).setIsVideoEnabled(sendsVideo));

        // The call may end (rejected, cancelled, disposed) while its room is being set up.
        const quint64 epoch = m_callEpoch;
        // Compares epochs instead of states, so an end is noticed even if the state has changed
        // again since. With epoch 4 taken here, a cancelCall makes it 5 and the predicate holds.
        const auto over = [this, epoch] { return m_callEpoch != epoch; };
        QCoro::Task<RtcOutcome> entering = initializeAndJoin(credentials, type, over);
        failure = co_await std::move(entering);
        if (!self)
            co_return false;
        // Tested before failure: whoever ended the call also settles its state, so no error is
        // published. The room is left again because the join may have completed after that end.
        if (over()) {
            QCoro::Task<> leaving = leaveChannel();
            co_await std::move(leaving);
            co_return self ? refuse(std::nullopt) : false;
        }
    }
    if (failure) {
        QCoro::Task<> failing = failStart(*failure, callId, kCallAction);
        co_await std::move(failing);
        co_return self ? refuse(std::nullopt) : false;
    }
    // Started once the room is joined. The phase stays Outgoing until the other party shows up,
    // and if that has already happened the timer's own phase check makes it do nothing.
    startConnectionTimeout();
    keepAwake(true);
    m_isStarting = false;
    co_return true;
}

QCoro::Task<bool> CallService::acceptCall()
{
    // A second answer while the first is under way is refused without touching the state or its
    // error message.
    if (m_isAccepting)
        co_return false;
    if (state().state != CallState::Incoming || !state().callInfo) {
        publish(CallServiceState::Changes().setErrorMessage(kFailedText));
        co_return false;
    }
    QPointer<CallService> self(this);
    m_isAccepting = true;
    // Stops the ring time-out, whose work would be to reject the call being answered.
    m_incomingCallTimer.cancel();
    // Id and type are copied now, since callInfo may be cleared or replaced during the waits
    // below.
    const std::optional<qint64> callId = state().callInfo->callId;
    const CallType type = state().callInfo->type;
    const quint64 epoch = m_callEpoch;
    publish(CallServiceState::Changes().setState(CallState::Connecting));

    // The answer is void once the epoch has moved, the state is back to Idle, or another call is
    // being connected: while answering call 7, Connecting with call 8 counts as cancelled.
    const auto cancelled = [this, epoch, callId] {
        const CallServiceState &now = state();
        return m_callEpoch != epoch || now.state == CallState::Idle
               || (now.state == CallState::Connecting && now.callInfo && now.callInfo->callId != callId);
    };
    const auto finish = [this](bool result) {
        m_isAccepting = false;
        return result;
    };
    // Leaves no room by itself, so paths that may hold an adapter call leaveChannel first.
    // Capturing finish by reference works because both lambdas live in this coroutine's frame.
    const auto failIdle = [this, &finish](const QString &text) {
        publish(CallServiceState::Changes().setState(CallState::Idle).setClearCallInfo().setErrorMessage(text));
        return finish(false);
    };

    // The microphone counts as granted on the desktop; only the configuration may be missing.
    // Without a media runtime the answer ends here, telling the server nothing: the caller's
    // own connection time-out ends the call on that side.
    if (!isRtcReady()) {
        QCoro::Task<> configuring = loadConfigIfNeeded();
        co_await std::move(configuring);
        if (!self)
            co_return false;
    }
    // Comes before the readiness test, so a call that ended during the load does not get the
    // "unavailable" text.
    if (cancelled())
        co_return finish(false);
    if (!isRtcReady())
        co_return failIdle(kUnavailableText);

    const boost::json::value body = boost::json::object{{"call_id", callIdJson(callId)}};
    QCoro::Task<ApiResponse<>> accepting = m_apiClient->post("/call/accept", body);
    const ApiResponse<> reply = co_await std::move(accepting);
    if (!self)
        co_return false;
    // The error is shown only while the call still exists; after a cancel the state belongs to
    // whatever ended it.
    if (!reply.isSuccess() || !reply.data())
        co_return cancelled() ? finish(false) : failIdle(kFailedText);

    // The call can end while the server handles the answer. Its credentials are then dropped and
    // no room is joined.
    if (cancelled()) {
        QCoro::Task<> leaving = leaveChannel();
        co_await std::move(leaving);
        co_return self ? finish(false) : false;
    }
    const RTCCredentials credentials = RTCCredentials::fromJson(*reply.data());
    if (!credentials.isValid()) {
        QCoro::Task<> leaving = leaveChannel();
        co_await std::move(leaving);
        co_return self ? failIdle(kFailedText) : false;
    }

    // Started before the join, unlike in startCall, so a slow join counts against the 20 seconds
    // too. On expiry endCall moves the epoch on, and the cancelled() test after the join sees it.
    startConnectionTimeout();
    QCoro::Task<RtcOutcome> entering = initializeAndJoin(credentials, type, cancelled);
    const RtcOutcome failure = co_await std::move(entering);
    if (!self)
        co_return false;
    if (cancelled()) {
        // Nothing may keep sending into the room of a call that is over.
        QCoro::Task<> leaving = leaveChannel();
        co_await std::move(leaving);
        co_return self ? finish(false) : false;
    }
    // Reached only for a call that is still current, so failStart does not report the end of a
    // call already over.
    if (failure) {
        QCoro::Task<> failing = failStart(*failure, callId, kAnswerAction);
        co_await std::move(failing);
        co_return self ? finish(false) : false;
    }
    keepAwake(true);
    // True means the room was joined, not that the other party is there; the connection timer
    // keeps running for that.
    co_return finish(true);
}

QCoro::Task<> CallService::rejectCall(QString reason)
{
    // m_isRejecting prevents a second request while the first is pending, for instance when the
    // user declines just as the ring time-out fires. resetState clears it.
    if (m_disposed || m_isRejecting || state().state != CallState::Incoming || !state().callInfo || !m_apiClient)
        co_return;
    QPointer<CallService> self(this);
    m_isRejecting = true;
    m_incomingCallTimer.cancel();
    cancelCallNotification();
    const boost::json::value body =
        boost::json::object{{"call_id", callIdJson(state().callInfo->callId)}, {"reason", reason.toStdString()}};
    QCoro::Task<ApiResponse<>> rejecting = m_apiClient->post("/call/reject", body);
    // The reply is not looked at: the call stops ringing here even if the server could not be
    // told.
    co_await std::move(rejecting);
    if (self && !m_disposed)
        resetState();
}

QCoro::Task<> CallService::cancelCall()
{
    if (m_disposed || m_isCancelling || state().state != CallState::Outgoing || !state().callInfo || !m_apiClient)
        co_return;
    QPointer<CallService> self(this);
    m_isCancelling = true;
    // Moved on before the first wait, so a startCall still setting up its room sees the cancel at
    // its next check and does not join, or leaves again.
    markCallOver();
    const ApiPath path{QStringLiteral("call"), QString::number(state().callInfo->callId.value_or(0))};
    QCoro::Task<ApiResponse<>> deleting = m_apiClient->deleteRequest(path);
    co_await std::move(deleting);
    if (!self || m_disposed)
        co_return;
    QCoro::Task<> leaving = leaveChannel();
    co_await std::move(leaving);
    if (self)
        resetState();
}

QCoro::Task<> CallService::endCall(QString reason, bool notifyServer)
{
    // m_isEnding lets only the first of several ends through, such as a local hang-up followed by
    // a call_ended frame.
    if (m_disposed || m_isEnding || !state().isActive())
        co_return;
    QPointer<CallService> self(this);
    m_isEnding = true;
    // Before any wait, so a start or answer under way stops even while the end request is still
    // pending.
    markCallOver();
    cancelCallNotification();
    // Copied before the wait, because the state may have changed by the time the request returns.
    const std::optional<qint64> callId = state().callInfo ? state().callInfo->callId : std::nullopt;
    if (notifyServer && callId) {
        QCoro::Task<> ending = postEnd(*callId, reason);
        co_await std::move(ending);
    }
    // A dispose during the wait has already taken over the clean-up and dropped the callbacks.
    if (!self || m_disposed)
        co_return;
    QCoro::Task<> ending = finishCall(reason);
    co_await std::move(ending);
}

// The order counts: the room is left first, then the ended callback runs while the state has not
// yet been reset, and only then does resetState clear up. rejectCall and cancelCall go to
// resetState directly, so they do not trigger the callback.
QCoro::Task<> CallService::finishCall(QString reason)
{
    QPointer<CallService> self(this);
    QCoro::Task<> leaving = leaveChannel();
    co_await std::move(leaving);
    if (!self)
        co_return;
    if (m_onCallEnded)
        m_onCallEnded(reason);
    resetState();
}

} // namespace lanmere
