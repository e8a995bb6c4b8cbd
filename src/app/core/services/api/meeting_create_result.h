#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace lanmere {

// The meeting "/meeting/create" made (the reply's chat id and media credentials are not kept).
struct MeetingCreateResult
{
    QString meetingId;
    QString channelName;
    QString meetingType;
    QString title;

    // Texts from whatever the server sent; nothing only for a payload that is not an object.
    static std::optional<MeetingCreateResult> fromJson(const boost::json::value &json);

    friend bool operator==(const MeetingCreateResult &, const MeetingCreateResult &) = default;
};

} // namespace lanmere
