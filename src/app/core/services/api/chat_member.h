#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// One member of a group or channel.
struct ChatMember
{
    QString userId;
    QString username;
    QString nickname;
    QString avatar; // absolute media URL, or empty
    std::int64_t role = 1;
    bool isOnline = false;
    bool isMuted = false;
    std::optional<Timestamp> muteEndTime;
    std::optional<QString> nicknameColor;
    std::optional<QString> emojiAvatar;
    std::optional<QString> premiumType;

    static std::optional<ChatMember> fromJson(const boost::json::value &json);
    static ChatMember read(json::JsonFields &fields);

    friend bool operator==(const ChatMember &, const ChatMember &) = default;
};

} // namespace lanmere
