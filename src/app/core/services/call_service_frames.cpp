// The call service's side of the socket: the five call frames.

#include <QPointer>

#include "core/services/api/api_client.h"
#include "core/services/api/api_config.h"
#include "core/services/call_service.h"
#include "core/utils/detached_task.h"

namespace lanmere {

namespace {

// A text field: absent, or not text (then `wrongKind` is set).
std::optional<QString> textField(const boost::json::object &data, std::string_view key, bool &wrongKind)
{
    const boost::json::value *value = data.if_contains(key);
    // A JSON null counts as absent and leaves wrongKind alone, so it does not spoil the frame.
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string()) {
        // The flag is raised here and never cleared, so one variable can gather the verdict over
        // several fields.
        wrongKind = true;
        return std::nullopt;
    }
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

std::optional<qint64> frameCallId(const boost::json::object &data)
{
    return readIntegerOrNumericText(data.if_contains("call_id"));
}

} // namespace

// True only for a readable id that differs from the live call's. A frame without a data object or
// a readable id is taken as meant for the current call; with no callInfo, or one without an id, a
// readable id belongs to another call.
bool CallService::isForAnotherCall(const boost::json::object &frame) const
{
    const boost::json::value *data = frame.if_contains("data");
    if (!data || !data->is_object())
        return false;
    const std::optional<qint64> callId = frameCallId(data->get_object());
    if (!callId)
        return false;
    // A late frame of an earlier call must not end or advance the live one.
    return !state().callInfo || state().callInfo->callId != callId;
}

void CallService::handleIncomingCall(const boost::json::object &data)
{
    const std::optional<qint64> callId = frameCallId(data);
    if (state().isActive()) {
        const std::optional<qint64> current = state().callInfo ? state().callInfo->callId : std::nullopt;
        // With call 7 live, a repeated frame for 7 is dropped in silence, while one for 8 is
        // answered with "busy". Without a readable id there is nothing to reject by.
        if (callId && callId != current && m_apiClient) {
            const boost::json::value body = boost::json::object{{"call_id", *callId}, {"reason", "busy"}};
            startDetached(m_apiClient->post("/call/reject", body));
        }
        return;
    }

    bool wrongKind = false;
    const std::optional<QString> channelName = textField(data, "channel_name", wrongKind);
    const std::optional<QString> callerId = textField(data, "caller_id", wrongKind);
    const std::optional<QString> callerName = textField(data, "caller_name", wrongKind);
    const std::optional<QString> avatar = textField(data, "caller_avatar", wrongKind);
    const std::optional<QString> callType = textField(data, "call_type", wrongKind);
    // The caller's name may be empty but must be present. Avatar and call type may be missing, yet
    // a value of the wrong kind in either still drops the whole frame.
    if (wrongKind || !channelName || channelName->isEmpty() || !callerId || callerId->isEmpty() || !callerName)
        return;

    CallInfo info;
    info.callId = callId;
    info.channelName = *channelName;
    info.callerId = *callerId;
    info.callerName = *callerName;
    if (avatar && !avatar->isEmpty())
        info.avatar = ApiConfig::getMediaUrl(avatar);
    info.type = callTypeFromText(callType.value_or(QString()));
    info.isOutgoing = false;
    info.startTime = Timestamp::fromSchedulerTime(m_scheduler.now());
    publish(CallServiceState::Changes().setState(CallState::Incoming).setCallInfo(info).setIsVideoEnabled(info.type == CallType::Video));

    startRingTimeout(callId);
    startDetached(preloadForIncoming());
    if (m_onIncomingCall)
        m_onIncomingCall(info);
}

QCoro::Task<> CallService::preloadForIncoming()
{
    // A second call while the first is still waiting returns at once, so one fetch runs at a time.
    if (m_isPreloading)
        co_return;
    QPointer<CallService> self(this);
    m_isPreloading = true;
    // The desktop asks no microphone permission: only the configuration is fetched.
    QCoro::Task<> configuring = loadConfigIfNeeded();
    co_await std::move(configuring);
    if (self)
        m_isPreloading = false;
}

void CallService::handleCallAccepted()
{
    // A repeated or late accept changes nothing: a call already Connected is not set back to
    // Connecting.
    if (state().state == CallState::Outgoing)
        publish(CallServiceState::Changes().setState(CallState::Connecting));
}

QCoro::Task<> CallService::handleCallRejected(QString reason)
{
    // A QCoro task starts at the call, so the call is marked over before the caller regains
    // control.
    markCallOver();
    QCoro::Task<> ending = finishCall(std::move(reason));
    co_await std::move(ending);
}

QCoro::Task<> CallService::handleCallCancelled()
{
    // Stopped first, so the timer cannot fire while the ending below is suspended.
    m_incomingCallTimer.cancel();
    markCallOver();
    // An answer under way may already have joined the room: leave it as the other ends do.
    QCoro::Task<> ending = finishCall(QStringLiteral("cancelled"));
    co_await std::move(ending);
}

} // namespace lanmere
