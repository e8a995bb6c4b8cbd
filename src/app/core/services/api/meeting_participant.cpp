/*
 * Reads one person of a meeting from an object the caller has already checked, so there is always
 * a record to return.
 */
#include "core/services/api/meeting_participant.h"

#include <boost/json/object.hpp>

#include "core/services/api/meeting_fields.h"
#include "core/services/api/record_fields.h"

namespace lanmere {

MeetingParticipant MeetingParticipant::fromJson(const boost::json::object &json)
{
    const json::JsonFields f(json);
    MeetingParticipant participant;
    participant.userId = meeting_fields::text(f, "user_id");
    participant.rtcUserId = meeting_fields::text(f, "rtc_user_id");
    participant.userName = meeting_fields::text(f, "user_name");
    participant.avatar = records::mediaUrlOrNone(f.optionalTextForm("user_avatar"));
    participant.role = meeting_fields::text(f, "role", "member");
    participant.status = meeting_fields::text(f, "status", "invited");
    // Stricter than trueOrOne(), which the other meeting flags use: the text "1" does not count as
    // muted here.
    participant.mutedAudio = f.isTrue("muted_audio");
    participant.mutedVideo = f.isTrue("muted_video");
    return participant;
}

} // namespace lanmere
