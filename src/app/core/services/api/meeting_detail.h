#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/services/api/meeting_participant.h"
#include "core/utils/timestamp.h"

namespace lanmere {

// A meeting as "/meeting/detail" reports it.
struct MeetingDetail
{
    static constexpr qint64 kDefaultMaxParticipants = 16;

    QString meetingId;
    std::optional<QString> chatId;
    QString title;
    QString meetingType = QStringLiteral("video"); // "voice" or "video"
    QString status = QStringLiteral("active");     // "active" while it runs
    QString channelName;
    qint64 maxParticipants = kDefaultMaxParticipants;
    std::optional<Timestamp> startTime; // none when unreadable
    qint64 duration = 0;
    QString endReason;
    // Every element of "participants" that is an object; the others are skipped.
    QList<MeetingParticipant> participants;

    // Lenient inside; nothing for a payload that is not an object, or whose "participants"
    // is there but not a list.
    static std::optional<MeetingDetail> fromJson(const boost::json::value &json);

    friend bool operator==(const MeetingDetail &, const MeetingDetail &) = default;
};

} // namespace lanmere
