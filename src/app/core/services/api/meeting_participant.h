#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace lanmere {

// One person of a meeting's detail, in the meeting or only invited to it.
struct MeetingParticipant
{
    QString userId;
    QString rtcUserId; // the participant's id inside the media room
    QString userName;
    std::optional<QString> avatar; // absolute; none for an empty reference
    QString role = QStringLiteral("member");    // "host" for the host
    QString status = QStringLiteral("invited"); // "joined" while in the meeting
    bool mutedAudio = false; // only the JSON true mutes
    bool mutedVideo = false;

    // Every field has its default; a value of another kind is taken as its text.
    static MeetingParticipant fromJson(const boost::json::object &json);

    friend bool operator==(const MeetingParticipant &, const MeetingParticipant &) = default;
};

} // namespace lanmere
