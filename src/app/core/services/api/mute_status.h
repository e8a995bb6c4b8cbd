#pragma once

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// The signed-in user's mute state in a chat.
struct MuteStatus
{
    bool isMuted = false;
    // Only a non-empty text that reads as an ISO-8601 time; anything else gives none.
    std::optional<Timestamp> muteEndTime;

    static std::optional<MuteStatus> fromJson(const boost::json::value &json);
    static MuteStatus read(json::JsonFields &fields);

    friend bool operator==(const MuteStatus &, const MuteStatus &) = default;
};

} // namespace lanmere
