/*
 * Converts an account record between JSON and User. Reading goes from fromJson() through
 * records::readWhole to read(), which takes the fields one by one; toJson() writes the same keys,
 * so a key changed on one side must change on the other.
 */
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
    user.uuid = qText(f.textView("uuid"));
    user.username = qText(f.textView("username"));
    user.nickname = qText(f.textView("nickname"));
    user.phone = qText(f.optionalTextView("phone"));
    // A stored record passes through here again, so mediaReference has to leave a URL it has
    // already made absolute unchanged for the round trip to hold.
    user.avatar = records::mediaReference(f.optionalTextView("avatar"));
    user.bio = qText(f.optionalTextView("bio"));
    user.status = f.integer("status", 1);
    user.lastSeen = f.optionalTime("last_seen");
    user.createdAt = f.time("created_at", Timestamp::now());
    user.emojiAvatar = qText(f.optionalTextView("emoji_avatar"));
    user.nicknameColor = qText(f.optionalTextView("nickname_color"));
    user.premiumType = qText(f.optionalTextView("premium_type"));
    return user;
}

boost::json::object User::toJson() const
{
    boost::json::object out;
    out["id"] = jsonText(id);
    // Written as text even if the server sent another form; read() takes it back through textForm.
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
