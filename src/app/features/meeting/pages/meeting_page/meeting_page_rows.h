#pragma once

#include <QString>
#include <QtQmlIntegration>

#include "core/services/rtc/rtc_video_view.h"

namespace lanmere {

// One row of the meeting's participants card. Names come from other people: plain text.
struct MeetingParticipantRow
{
    Q_GADGET
    QML_VALUE_TYPE(meetingParticipantRow)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(bool isHost MEMBER isHost)
public:
    QString userId;
    QString name; // the user's name, else the id
    QString avatar;
    QString statusText;
    bool isHost = false;

    friend bool operator==(const MeetingParticipantRow &, const MeetingParticipantRow &) = default;
};

// One cell of the video grid: the user's own picture, a remote user's, or an empty place.
struct MeetingVideoTile
{
    Q_GADGET
    QML_VALUE_TYPE(meetingVideoTile)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(lanmere::RtcVideoView *view MEMBER view)
public:
    QString kind; // "local", "remote" or "empty"
    QString name;
    RtcVideoView *view = nullptr; // the person icon stands in without one

    friend bool operator==(const MeetingVideoTile &, const MeetingVideoTile &) = default;
};

} // namespace lanmere
