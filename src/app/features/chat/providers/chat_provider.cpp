/*
 * Implements the value types behind the chat list: copying a row with changes, counting its
 * members, labelling its time, and joining or searching the pinned and regular lists. Rows and
 * state are not modified in place; the methods here are const and return new values. The time
 * label depends on the current time, so the same row can give another label later.
 */
#include "chat_provider.h"

#include <chrono>

namespace lanmere {

namespace {

// "HH:mm", built without formatting: every row of the list asks for one.
QString clockText(const CivilTime &local)
{
    // Each digit is computed on its own: 9:05 gives '0', '9', ':', '0', '5'. Hour and minute must
    // lie in 0 to 99 for the digits to hold.
    const char16_t text[] = {char16_t(u'0' + local.hour / 10), char16_t(u'0' + local.hour % 10), u':',
                             char16_t(u'0' + local.minute / 10), char16_t(u'0' + local.minute % 10)};
    return QString::fromUtf16(text, 5);
}

// Monday first.
const char *weekdayName(const CivilTime &local)
{
    static const char *const names[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    const std::chrono::year_month_day date{std::chrono::year(local.year), std::chrono::month(unsigned(local.month)),
                                           std::chrono::day(unsigned(local.day))};
    // iso_encoding() runs from 1 for Monday to 7 for Sunday, so Thursday is 4 and reads index 3.
    return names[std::chrono::weekday(std::chrono::sys_days(date)).iso_encoding() - 1];
}

} // namespace

std::optional<Timestamp> normalizeChatListTime(const std::optional<Timestamp> &time)
{
    if (!time || time->toLocal().year <= 1)
        return std::nullopt;
    return time;
}

// Starts from a full copy, so fields that Changes lacks, such as id, type and memberIds, carry
// over unchanged.
ChatItem ChatItem::copyWith(const Changes &c) const
{
    ChatItem copy = *this;
    copy.name = c.name.value_or(name);
    if (c.avatar)
        copy.avatar = c.avatar;
    if (c.lastMessage)
        copy.lastMessage = c.lastMessage;
    if (c.lastMessageTime)
        copy.lastMessageTime = c.lastMessageTime;
    copy.unreadCount = c.unreadCount.value_or(unreadCount);
    copy.isPinned = c.isPinned.value_or(isPinned);
    copy.isMuted = c.isMuted.value_or(isMuted);
    // Clearing wins over a new sender when both are set.
    if (c.clearLastMessageSender)
        copy.lastMessageSender.reset();
    else if (c.lastMessageSender)
        copy.lastMessageSender = c.lastMessageSender;
    if (c.lastMessageType)
        copy.lastMessageType = c.lastMessageType;
    if (c.description)
        copy.description = c.description;
    if (c.emojiAvatar)
        copy.emojiAvatar = c.emojiAvatar;
    if (c.nicknameColor)
        copy.nicknameColor = c.nicknameColor;
    if (c.premiumType)
        copy.premiumType = c.premiumType;
    copy.lastMessageSeq = c.lastMessageSeq.value_or(lastMessageSeq);
    return copy;
}

std::int64_t ChatItem::memberCount() const
{
    return storedMemberCount > 0 ? storedMemberCount : memberIds.size();
}

QString ChatItem::time() const
{
    using namespace std::chrono;
    // As normalizeChatListTime, with the one conversion to local time the label needs.
    if (!lastMessageTime)
        return QString();
    const CivilTime local = lastMessageTime->toLocal();
    if (local.year <= 1)
        return QString();
    // The bands go by age, not by calendar day: 25 hours gives "昨天" with the clock, 50 hours a
    // weekday. nextListLabelChange uses the same ages, so a change here needs the same change
    // there. A time ahead of now gives a negative age and reads "刚刚".
    const auto elapsed = Timestamp::now().toUtc() - lastMessageTime->toUtc();
    if (elapsed < minutes(1))
        return QStringLiteral("刚刚");
    if (elapsed < hours(1))
        return QString::number(duration_cast<minutes>(elapsed).count()) + QStringLiteral("分钟前");
    if (elapsed < days(1))
        return clockText(local);
    if (elapsed < days(2))
        return QStringLiteral("昨天 ") + clockText(local);
    if (elapsed < days(7))
        return QString::fromUtf8(weekdayName(local)) + QLatin1Char(' ') + clockText(local);
    // The year is left out only while it equals the current local year, so this label also changes
    // at New Year.
    if (local.year == Timestamp::now().toLocal().year)
        return QStringLiteral("%1/%2").arg(local.month).arg(local.day);
    return QStringLiteral("%1/%2/%3").arg(local.year).arg(local.month).arg(local.day);
}

QList<ChatItem> ChatListState::allChats() const
{
    // A part alone is shared, not copied: most lists have no pinned chat, and the whole list is
    // read again on every change of it.
    if (pinnedChats.isEmpty())
        return regularChats;
    // Pinned rows come first; each list keeps its own order.
    return pinnedChats + regularChats;
}

std::optional<ChatItem> ChatListState::chatById(const QString &chatId) const
{
    for (const QList<ChatItem> *rows : {&pinnedChats, &regularChats}) {
        for (const ChatItem &row : *rows) {
            if (row.id == chatId)
                return row;
        }
    }
    return std::nullopt;
}

} // namespace lanmere
