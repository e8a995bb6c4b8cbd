/*
 * Reads a group member from JSON and derives the texts shown for one: name, mute label and role
 * tag. The texts are worked out on each call from the fields and the arguments, so nothing needs
 * refreshing when a field changes. The two role functions differ only in their word for role 3.
 */
#include "chat_member.h"

#include <chrono>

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
    // This field is not optional, so a missing avatar becomes an empty text.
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

QString ChatMember::displayName() const
{
    return nickname.isEmpty() ? username : nickname;
}

QString ChatMember::muteStatusText(Timestamp now) const
{
    using namespace std::chrono;
    // The flag outranks the time: an end time still ahead shows nothing when the member is not
    // muted.
    if (!isMuted)
        return {};
    if (!muteEndTime)
        return QStringLiteral("永久禁言");
    const microseconds left = *muteEndTime - now;
    // Only a negative rest counts as passed; at the exact end the label still shows 0 minutes.
    if (left < microseconds::zero())
        return {};
    // Whole hours are divided by 24 and truncated: 47 h 59 min gives 47 hours and so 1 day, while
    // 23 h 59 min falls through to 23 hours.
    if (const auto days = duration_cast<hours>(left).count() / 24; days >= 1)
        return QStringLiteral("禁言 %1 天").arg(days);
    if (const auto wholeHours = duration_cast<hours>(left).count(); wholeHours >= 1)
        return QStringLiteral("禁言 %1 小时").arg(wholeHours);
    // Under an hour remains here; 59 s gives 0 minutes.
    return QStringLiteral("禁言 %1 分钟").arg(duration_cast<minutes>(left).count());
}

QString ChatMember::rowRoleLabel(std::int64_t role)
{
    if (role == 3)
        return QStringLiteral("创建者");
    return role == 2 ? QStringLiteral("管理员") : QString();
}

QString ChatMember::sheetRoleLabel(std::int64_t role)
{
    if (role == 3)
        return QStringLiteral("群主");
    return role == 2 ? QStringLiteral("管理员") : QString();
}

} // namespace lanmere
