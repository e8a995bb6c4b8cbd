#pragma once

#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include "core/services/rtc/rtc_video_view.h"

namespace lanmere {

// One entry of the host's menu on a participant's row. Chosen, it reports its value.
struct MeetingMenuEntry
{
    Q_GADGET
    QML_VALUE_TYPE(meetingMenuEntry)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(bool destructive MEMBER destructive)
public:
    QString text;
    QString value; // "mute_audio", "mute_video", "transfer_host" or "kick"
    QString glyph;
    bool destructive = false;

    friend bool operator==(const MeetingMenuEntry &, const MeetingMenuEntry &) = default;
};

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
    // The host's menu on this row (MeetingMenuEntry values); empty where it has none.
    Q_PROPERTY(QVariantList menu MEMBER menu)
public:
    QString userId;
    QString name; // the user's name, else the id
    QString avatar;
    QString statusText;
    bool isHost = false;
    QVariantList menu;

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
