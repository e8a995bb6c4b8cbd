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

    // The nickname when it is not empty, else the username (which may be empty too).
    QString displayName() const;
    // The short mute label under a muted member, for the remaining time at `now` in whole
    // units, truncated: "禁言 N 天/小时/分钟", "永久禁言" without an end, "" when not muted
    // or the end has passed. Not kept: the caller asks again as time goes on.
    QString muteStatusText(Timestamp now) const;

    // The role's tag in member rows: "管理员" (2), "创建者" (3), else "".
    static QString rowRoleLabel(std::int64_t role);
    // The role as the member action sheet names it: "管理员" (2), "群主" (3), else "".
    static QString sheetRoleLabel(std::int64_t role);

    friend bool operator==(const ChatMember &, const ChatMember &) = default;
};

} // namespace lanmere
