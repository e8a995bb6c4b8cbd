#include "chat_member.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

using records::qText;

std::optional<ChatMember> ChatMember::fromJson(const boost::json::value &json)
{
    return records::readWhole<ChatMember>(json);
}

ChatMember ChatMember::read(json::JsonFields &f)
{
    ChatMember member;
    member.userId = qText(f.textView("user_id"));
    member.username = qText(f.textView("username"));
    member.nickname = qText(f.textView("nickname"));
    member.avatar = records::mediaReference(f.optionalTextView("avatar")).value_or(QString());
    member.role = f.integer("role", 1);
    member.isOnline = f.boolean("is_online", false);
    member.isMuted = f.boolean("is_muted", false);
    member.muteEndTime = f.optionalTime("mute_end_time");
    member.nicknameColor = qText(f.optionalTextView("nickname_color"));
    member.emojiAvatar = qText(f.optionalTextView("emoji_avatar"));
    member.premiumType = qText(f.optionalTextView("premium_type"));
    return member;
}

} // namespace lanmere
