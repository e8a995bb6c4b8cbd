#pragma once

#include <QString>

namespace lanmere {

// A failure of the media side, as a result instead of a thrown state error.
struct RtcError
{
    enum class Kind {
        Unavailable,     // this build has no media runtime
        InvalidCredentials,
        NotInitialized,
        Establishing,    // a room is already being entered
        EnterRoomFailed,
        Sdk,             // the SDK reported an error
        TimedOut,
    };

    Kind kind = Kind::Sdk;
    QString text;

    static RtcError unavailable() { return {Kind::Unavailable, QStringLiteral("音视频服务未启用")}; }

    friend bool operator==(const RtcError &, const RtcError &) = default;
};

} // namespace lanmere
