/*
 * Reads a chat's mute state through the strict field reader, trying the time parser only on a
 * non-empty text so that an empty end time simply means none.
 */
#include "mute_status.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

std::optional<MuteStatus> MuteStatus::fromJson(const boost::json::value &json)
{
    return records::readWhole<MuteStatus>(json);
}

MuteStatus MuteStatus::read(json::JsonFields &f)
{
    MuteStatus status;
    status.isMuted = f.boolean("is_muted", false);
    if (const std::optional<std::string> end = f.optionalTextForm("mute_end_time"); end && !end->empty())
        status.muteEndTime = Timestamp::parseIso8601(*end);
    return status;
}

} // namespace lanmere
