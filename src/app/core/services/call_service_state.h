#pragma once

#include <QString>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

// The phase of a one-to-one call; a call is active in every phase but Idle.
enum class CallState { Idle, Outgoing, Incoming, Connecting, Connected };

enum class CallType { Voice, Video };

// The call kind as the server writes it.
QString callTypeText(CallType type);
// An incoming "call_type": video only for exactly "video".
CallType callTypeFromText(const QString &text);

// The current call as the screens and the root read it.
struct CallInfo
{
    std::optional<qint64> callId; // absent when the server's id does not read as an integer
    QString channelName;
    QString callerId; // the other party: the caller of an incoming call, the callee of an outgoing one
    QString callerName; // the other party's display name
    std::optional<QString> avatar;
    CallType type = CallType::Voice;
    bool isOutgoing = false;
    Timestamp startTime = Timestamp::now();
    std::optional<Timestamp> connectTime;
    std::optional<QString> remoteRtcUserId; // the other party inside the media room, once seen

    CallInfo copyWith(std::optional<Timestamp> connectedAt, std::optional<QString> remoteUser) const
    {
        CallInfo next = *this;
        next.connectTime = std::move(connectedAt);
        next.remoteRtcUserId = std::move(remoteUser);
        return next;
    }

    friend bool operator==(const CallInfo &, const CallInfo &) = default;
};

// What the call service publishes; replaced as a whole.
struct CallServiceState
{
    // Fields a copy replaces; an absent one keeps the old value.
    struct Changes
    {
        std::optional<CallState> state;
        std::optional<CallInfo> callInfo;
        bool clearCallInfo = false; // wins over a callInfo given with it
        std::optional<bool> isMuted;
        std::optional<bool> isVideoEnabled;
        std::optional<bool> isRemoteVideoEnabled;
        std::optional<bool> isMinimized;
        // None keeps the old text: only the initial record has no error.
        std::optional<QString> errorMessage;

        Changes &setState(CallState value) { state = value; return *this; }
        Changes &setCallInfo(CallInfo value) { callInfo = std::move(value); return *this; }
        Changes &setClearCallInfo() { clearCallInfo = true; return *this; }
        Changes &setIsMuted(bool value) { isMuted = value; return *this; }
        Changes &setIsVideoEnabled(bool value) { isVideoEnabled = value; return *this; }
        Changes &setIsRemoteVideoEnabled(bool value) { isRemoteVideoEnabled = value; return *this; }
        Changes &setIsMinimized(bool value) { isMinimized = value; return *this; }
        Changes &setErrorMessage(QString value) { errorMessage = std::move(value); return *this; }
    };

    CallState state = CallState::Idle;
    std::optional<CallInfo> callInfo;
    bool isMuted = false;
    bool isVideoEnabled = true;
    bool isRemoteVideoEnabled = true;
    bool isMinimized = false; // the call runs as the floating card instead of the call page
    std::optional<QString> errorMessage; // the last failure text for the user

    // The one record a reset publishes.
    static const CallServiceState &initial();

    bool isActive() const { return state != CallState::Idle; }

    CallServiceState copyWith(const Changes &changes) const
    {
        CallServiceState next = *this;
        if (changes.state)
            next.state = *changes.state;
        if (changes.clearCallInfo)
            next.callInfo.reset();
        else if (changes.callInfo)
            next.callInfo = changes.callInfo;
        if (changes.isMuted)
            next.isMuted = *changes.isMuted;
        if (changes.isVideoEnabled)
            next.isVideoEnabled = *changes.isVideoEnabled;
        if (changes.isRemoteVideoEnabled)
            next.isRemoteVideoEnabled = *changes.isRemoteVideoEnabled;
        if (changes.isMinimized)
            next.isMinimized = *changes.isMinimized;
        if (changes.errorMessage)
            next.errorMessage = changes.errorMessage;
        return next;
    }

    // The call as the floating card when a call is active; otherwise the same record.
    CallServiceState minimized() const { return isActive() ? copyWith(CallServiceState::Changes().setIsMinimized(true)) : *this; }
    // Back to the call page when a call is active; otherwise the same record.
    CallServiceState restored() const { return isActive() ? copyWith(CallServiceState::Changes().setIsMinimized(false)) : *this; }

    friend bool operator==(const CallServiceState &, const CallServiceState &) = default;
};

inline const CallServiceState &CallServiceState::initial()
{
    static const CallServiceState record;
    return record;
}

inline QString callTypeText(CallType type)
{
    return type == CallType::Video ? QStringLiteral("video") : QStringLiteral("voice");
}

inline CallType callTypeFromText(const QString &text)
{
    return text == QLatin1String("video") ? CallType::Video : CallType::Voice;
}

} // namespace lanmere
