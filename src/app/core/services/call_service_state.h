#pragma once

#include <QString>

#include <optional>

namespace lanmere {

// The phase of a one-to-one call; a call is active in every phase but Idle.
enum class CallState { Idle, Outgoing, Incoming, Connecting, Connected };

enum class CallType { Voice, Video };

// The current call as the screens and the root read it.
struct CallInfo
{
    std::optional<qint64> callId; // absent when the server's id does not read as an integer
    QString callerName; // the other party's display name
    CallType type = CallType::Voice;

    friend bool operator==(const CallInfo &, const CallInfo &) = default;
};

// What the call service publishes; replaced as a whole.
struct CallServiceState
{
    CallState state = CallState::Idle;
    std::optional<CallInfo> callInfo;
    bool isMinimized = false; // the call runs as the floating card instead of the call page
    // Why the last call could not start; none when it started or nothing was tried.
    std::optional<QString> errorMessage;

    bool isActive() const { return state != CallState::Idle; }

    // Back to the call page when a call is active; otherwise the same record.
    CallServiceState restored() const
    {
        CallServiceState next = *this;
        if (isActive())
            next.isMinimized = false;
        return next;
    }

    friend bool operator==(const CallServiceState &, const CallServiceState &) = default;
};

} // namespace lanmere
