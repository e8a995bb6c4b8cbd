#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/services/rtc/rtc_credentials.h"

namespace lanmere {

// The answer of "/meeting/join" and "/meeting/token": the media room and the credentials to
// enter it, which sit at the top level of the reply.
struct MeetingJoinResult
{
    QString meetingId;
    QString channelName;
    QString meetingType = QStringLiteral("video");
    // Only credentials the media adapter can use; none otherwise.
    std::optional<RTCCredentials> credentials;
    bool approvalRequired = false; // true, or the text "1"

    // Lenient inside; nothing only for a payload that is not an object.
    static std::optional<MeetingJoinResult> fromJson(const boost::json::value &json);

private:
    static std::optional<RTCCredentials> _parseRtcCredentials(const boost::json::value &json);
};

} // namespace lanmere
