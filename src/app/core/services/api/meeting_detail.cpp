/*
 * Reads a meeting's full description, with its people, from the detail reply. Single values go
 * through the lenient helpers and fall back to defaults, while each person is handed to
 * MeetingParticipant::fromJson. The participant list is the one value whose wrong kind fails the
 * record.
 */
#include "core/services/api/meeting_detail.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/meeting_fields.h"

namespace lanmere {

std::optional<MeetingDetail> MeetingDetail::fromJson(const boost::json::value &json)
{
    const json::JsonFields f(json);
    MeetingDetail detail;
    detail.meetingId = meeting_fields::text(f, "meeting_id");
    detail.chatId = meeting_fields::optionalText(f, "chat_id");
    detail.title = meeting_fields::text(f, "title");
    detail.meetingType = meeting_fields::text(f, "meeting_type", "video");
    detail.status = meeting_fields::text(f, "status", "active");
    detail.channelName = meeting_fields::text(f, "channel_name");
    // An absent count reads as 16, which is not the 32 that MeetingService::createMeeting asks
    // for.
    detail.maxParticipants = meeting_fields::integer(f, "max_participants", kDefaultMaxParticipants);
    detail.startTime = f.lenientTime("start_time");
    detail.duration = meeting_fields::integer(f, "duration", 0);
    detail.endReason = meeting_fields::text(f, "end_reason");
    if (const boost::json::value *participants = f.value("participants")) {
        const boost::json::array *list = participants->if_array();
        if (!list)
            return std::nullopt;
        for (const boost::json::value &element : *list) {
            // Order is kept and odd elements are dropped: ["x", {"user_id": "7"}, 3] gives one
            // participant, "7".
            if (const boost::json::object *person = element.if_object())
                detail.participants.append(MeetingParticipant::fromJson(*person));
        }
    }
    return f.finish(std::move(detail));
}

} // namespace lanmere
