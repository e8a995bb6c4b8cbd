/*
 * Reads a join request from JSON: fromJson() goes through records::readWhole, while read() takes
 * the members from a field reader it is given.
 */
#include "join_request.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

using records::qText;

std::optional<JoinRequest> JoinRequest::fromJson(const boost::json::value &json)
{
    return records::readWhole<JoinRequest>(json);
}

JoinRequest JoinRequest::read(json::JsonFields &f)
{
    JoinRequest request;
    request.id = qText(f.textForm("id"));
    request.nickname = qText(f.textView("nickname"));
    request.username = qText(f.optionalTextView("username"));
    request.avatar = records::mediaUrlOrNone(f.optionalTextForm("avatar"));
    // The current time is handed over as the fallback, matching the member's own initial value.
    request.createdAt = f.time("created_at", Timestamp::now());
    // Checked, not kept.
    f.optionalTextView("user_id");
    f.optionalTextView("message");
    return request;
}

} // namespace lanmere
