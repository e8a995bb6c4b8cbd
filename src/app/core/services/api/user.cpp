#include "user.h"

#include "core/services/api/record_fields.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

using records::jsonText;
using records::jsonTextOrNull;
using records::qText;

std::optional<User> User::fromJson(const boost::json::value &json)
{
    return records::readWhole<User>(json);
}

User User::read(json::JsonFields &f)
{
    User user;
    user.id = qText(f.textForm("id"));
    user.uuid = qText(f.text("uuid"));
    user.username = qText(f.text("username"));
    user.nickname = qText(f.text("nickname"));
    user.phone = qText(f.optionalText("phone"));
    user.avatar = records::mediaReference(f.optionalText("avatar"));
    user.bio = qText(f.optionalText("bio"));
    user.status = f.integer("status", 1);
    user.lastSeen = f.optionalTime("last_seen");
    user.createdAt = f.time("created_at", Timestamp::now());
    user.emojiAvatar = qText(f.optionalText("emoji_avatar"));
    user.nicknameColor = qText(f.optionalText("nickname_color"));
    user.premiumType = qText(f.optionalText("premium_type"));
    return user;
}

boost::json::object User::toJson() const
{
    boost::json::object out;
    out["id"] = jsonText(id);
    out["uuid"] = jsonText(uuid);
    out["username"] = jsonText(username);
    out["nickname"] = jsonText(nickname);
    out["phone"] = jsonTextOrNull(phone);
    out["avatar"] = jsonTextOrNull(avatar);
    out["bio"] = jsonTextOrNull(bio);
    out["status"] = status;
    out["emoji_avatar"] = jsonTextOrNull(emojiAvatar);
    out["nickname_color"] = jsonTextOrNull(nicknameColor);
    out["premium_type"] = jsonTextOrNull(premiumType);
    out["last_seen"] = json::orNull(lastSeen);
    out["created_at"] = createdAt.toIso8601();
    return out;
}

} // namespace lanmere
