/*
 * Builds the record of a newly created meeting from the server's reply, as four texts read through
 * the shared lenient helpers.
 */
#include "core/services/api/meeting_create_result.h"

#include <boost/json/value.hpp>

#include "core/services/api/meeting_fields.h"

namespace lanmere {

std::optional<MeetingCreateResult> MeetingCreateResult::fromJson(const boost::json::value &json)
{
    const json::JsonFields f(json);
    MeetingCreateResult result;
    result.meetingId = meeting_fields::text(f, "meeting_id");
    result.channelName = meeting_fields::text(f, "channel_name");
    // Kept as the server's own text, with no default kind: an absent key gives "".
    result.meetingType = meeting_fields::text(f, "meeting_type");
    result.title = meeting_fields::text(f, "title");
    return f.finish(std::move(result));
}

} // namespace lanmere
