#pragma once

#include <QString>
#include <QtQmlIntegration>

#include "core/services/call_service_state.h"

namespace lanmere {

// One round button of the call screens: its icon, its label and whether it stands out
// (white with a dark icon) from the plain ones (dark with a white icon).
struct CallControl
{
    Q_GADGET
    QML_VALUE_TYPE(callControl)
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool highlighted MEMBER highlighted)
public:
    QString glyph;
    QString label;
    bool highlighted = false;

    friend bool operator==(const CallControl &, const CallControl &) = default;
};

// The other party of the current call as the call screens show it; empty without a call.
struct CallPeer
{
    QString name;
    QString avatar;
    QString id;
    bool isVideo = false;

    static CallPeer of(const CallServiceState &state);
};

// What the call screens write for a call's phase and controls.
namespace call_status {

// The phase before the dots: "正在呼叫", "正在连接", "视频通话"/"语音通话" while it rings here;
// empty once connected (the duration stands there) and without a call.
QString label(CallState state, CallType type);
// The pending status's dots for the pulse's value v in [0, 1): ⌊3v⌋ + 1 of them, so one to
// three once a second; a value outside that range counts as its nearest end.
QString dots(double pulse);
// The end button: "取消" (cancels the call) while it is outgoing, else "挂断".
bool endCancels(CallState state);
QString endLabel(CallState state);
// Whole minutes and the seconds left, each at least two digits, never an hour part:
// 65 → "01:05", 6005 → "100:05"; a negative count shows as 00:00.
QString formatDuration(qint64 seconds);

// The centred layout's buttons: labels that say what a press does.
CallControl muteControl(bool muted);
CallControl videoControl(bool videoEnabled);
// The video layout's: fixed labels, the icon telling the state.
CallControl compactMuteControl(bool muted);
CallControl compactVideoControl(bool videoEnabled);

} // namespace call_status

} // namespace lanmere
