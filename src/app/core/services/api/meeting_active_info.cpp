/*
 * Turns the reply about a chat's running meeting into a record, and gives the wire name of a
 * meeting kind.
 */
#include "core/services/api/meeting_active_info.h"

#include <boost/json/value.hpp>

#include "core/services/api/meeting_fields.h"

namespace lanmere {

QString meetingTypeName(MeetingType type)
{
    // Whatever is not Voice goes out as "video", so a new enumerator needs its own case here.
    return type == MeetingType::Voice ? QStringLiteral("voice") : QStringLiteral("video");
}

std::optional<MeetingActiveInfo> MeetingActiveInfo::fromJson(const boost::json::value &json)
{
    const json::JsonFields f(json);
    MeetingActiveInfo info;
    // The texts are read even when this is false, and then stay "" if the server left them out.
    info.hasActive = meeting_fields::trueOrOne(f, "has_active");
    info.meetingId = meeting_fields::text(f, "meeting_id");
    info.title = meeting_fields::text(f, "title");
    info.hostName = meeting_fields::text(f, "host_name");
    return f.finish(std::move(info));
}

} // namespace lanmere
