/*
 * Reads the media room and the credentials for it from one flat reply.
 */
#include "core/services/api/meeting_join_result.h"

#include <boost/json/value.hpp>

#include "core/services/api/meeting_fields.h"

namespace lanmere {

std::optional<MeetingJoinResult> MeetingJoinResult::fromJson(const boost::json::value &json)
{
    const json::JsonFields f(json);
    MeetingJoinResult result;
    result.meetingId = meeting_fields::text(f, "meeting_id");
    result.channelName = meeting_fields::text(f, "channel_name");
    result.meetingType = meeting_fields::text(f, "meeting_type", "video");
    // Takes the whole reply, not a nested member, because the credentials sit beside the meeting's
    // own keys.
    result.credentials = _parseRtcCredentials(json);
    result.approvalRequired = meeting_fields::trueOrOne(f, "approval_required");
    return f.finish(std::move(result));
}

std::optional<RTCCredentials> MeetingJoinResult::_parseRtcCredentials(const boost::json::value &json)
{
    RTCCredentials credentials = RTCCredentials::fromJson(json);
    // Unusable credentials leave the field empty without failing the record, so approvalRequired
    // still reaches the caller.
    if (!credentials.isValid())
        return std::nullopt;
    return credentials;
}

} // namespace lanmere
