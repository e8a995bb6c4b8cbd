/*
 * Turns a call's state into what the call screens display: the peer's details, status text,
 * pending dots, duration and button looks. The functions keep no state of their own and work from
 * their arguments alone, so they can be called in any order.
 */
#include "features/call/pages/call_status.h"

#include <cmath>

namespace lanmere {

CallPeer CallPeer::of(const CallServiceState &state)
{
    if (!state.callInfo)
        return {};
    const CallInfo &call = *state.callInfo;
    return {call.callerName, call.avatar.value_or(QString()), call.callerId, call.type == CallType::Video};
}

namespace call_status {

QString label(CallState state, CallType type)
{
    switch (state) {
    case CallState::Outgoing:
        return QStringLiteral("正在呼叫");
    case CallState::Connecting:
        return QStringLiteral("正在连接");
    case CallState::Incoming:
        return type == CallType::Video ? QStringLiteral("视频通话") : QStringLiteral("语音通话");
    case CallState::Connected:
    case CallState::Idle:
        // Both states are named instead of using a default, so a compiler can warn when a new
        // state is left out.
        break;
    }
    return QString();
}

QString dots(double pulse)
{
    const double v = std::isfinite(pulse) ? pulse : 0.0;
    // NaN and infinity have become 0 by now, since converting them to int is undefined. 0.5 gives
    // floor(1.5) + 1 = 2 dots; 1.0 gives 4, which the bound below brings back to 3.
    const int count = int(std::floor(3 * v)) + 1;
    return QString(qBound(1, count, 3), u'.');
}

bool endCancels(CallState state)
{
    return state == CallState::Outgoing;
}

QString endLabel(CallState state)
{
    return endCancels(state) ? QStringLiteral("取消") : QStringLiteral("挂断");
}

QString formatDuration(qint64 seconds)
{
    const qint64 whole = qMax<qint64>(0, seconds);
    // The width of 2 is a minimum, so minutes past 99 grow to three digits and are not cut.
    return QStringLiteral("%1:%2").arg(whole / 60, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

CallControl muteControl(bool muted)
{
    return muted ? CallControl{QStringLiteral("mic_off"), QStringLiteral("取消静音"), true}
                 : CallControl{QStringLiteral("mic"), QStringLiteral("静音"), false};
}

CallControl videoControl(bool videoEnabled)
{
    // The highlight is the opposite of the flag: a camera that is off stands out, just as a muted
    // microphone does.
    return videoEnabled ? CallControl{QStringLiteral("videocam"), QStringLiteral("关闭视频"), false}
                        : CallControl{QStringLiteral("videocam_off"), QStringLiteral("开启视频"), true};
}

CallControl compactMuteControl(bool muted)
{
    return {muted ? QStringLiteral("mic_off") : QStringLiteral("mic"), QStringLiteral("静音"), muted};
}

CallControl compactVideoControl(bool videoEnabled)
{
    return {videoEnabled ? QStringLiteral("videocam") : QStringLiteral("videocam_off"), QStringLiteral("视频"), !videoEnabled};
}

} // namespace call_status

} // namespace lanmere
