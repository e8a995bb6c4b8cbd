#include "core/services/api/meeting_active_info.h"

#include <boost/json/value.hpp>

#include "core/services/api/record_fields.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

QString meetingTypeName(MeetingType type)
{
    return type == MeetingType::Voice ? QStringLiteral("voice") : QStringLiteral("video");
}

std::optional<MeetingActiveInfo> MeetingActiveInfo::fromJson(const boost::json::value &json, std::string *error)
{
    if (!json.is_object()) {
        if (error)
            *error = "data: expected object";
        return std::nullopt;
    }
    json::JsonFields f(json.as_object());
    MeetingActiveInfo info;
    // A boolean, or a text where only "1" means yes.
    if (const boost::json::value *active = f.value("has_active")) {
        if (active->is_bool())
            info.hasActive = active->get_bool();
        else if (active->is_string())
            info.hasActive = active->get_string() == "1";
        else
            f.fail("has_active", json::Expected::Boolean);
    }
    info.meetingId = qText(f.textView("meeting_id"));
    info.title = qText(f.textView("title"));
    info.hostName = qText(f.textView("host_name"));
    if (!f.ok() && error)
        *error = f.error()->describe();
    return f.finish(std::move(info));
}

} // namespace lanmere
