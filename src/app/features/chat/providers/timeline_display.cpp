/*
 * Works out the texts and flags shown around the messages of a conversation, in free functions
 * that get the day, user and names they depend on as arguments. The day and the clock both come
 * from toLocal(), so a message's divider and its time agree. The map from contactDisplayNameMap()
 * is what applyContactDisplayName() looks the sender up in.
 */
#include "features/chat/providers/timeline_display.h"

#include <chrono>

namespace lanmere::timeline_display {

QDate localDate(const Timestamp &time)
{
    const CivilTime local = time.toLocal();
    return QDate(local.year, local.month, local.day);
}

QString dateDividerText(const QDate &date, const QDate &today)
{
    if (date == today)
        return QStringLiteral("今天");
    // Tested before the year, so on 1 January the day before still reads "昨天" and not as a date
    // with its year.
    if (date == today.addDays(-1))
        return QStringLiteral("昨天");
    if (date.year() == today.year())
        return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

bool isRunBreak(const MessageItem &older, const MessageItem &newer)
{
    if (older.senderId != newer.senderId)
        return true;
    // The cast drops the seconds: 5 min 59 s counts as 5 and keeps the run, 6 min 0 s breaks it.
    return std::chrono::duration_cast<std::chrono::minutes>(newer.createdAt - older.createdAt).count() > 5;
}

QString recallText(const MessageItem &message, const QString &currentUserId, ChatType chatType)
{
    const QString revokedBy = message.revokedBy.value_or(QString());
    if (message.isOutgoing || (!revokedBy.isEmpty() && revokedBy == currentUserId))
        return QStringLiteral("你撤回了一条消息");
    // Needs a known revoker other than the sender; an incoming message without revokedBy gets the
    // last text.
    if (chatType == ChatType::Group && !revokedBy.isEmpty() && revokedBy != message.senderId)
        return QStringLiteral("管理员撤回了一条消息");
    return QStringLiteral("对方撤回了一条消息");
}

QHash<QString, QString> contactDisplayNameMap(const QList<ContactItem> &contacts)
{
    QHash<QString, QString> names;
    for (const ContactItem &contact : contacts) {
        const QString name = contact.name.trimmed();
        if (name.isEmpty())
            continue;
        if (!contact.id.isEmpty())
            names.insert(contact.id, name);
        if (contact.uuid && !contact.uuid->isEmpty())
            names.insert(*contact.uuid, name);
    }
    return names;
}

MessageItem applyContactDisplayName(MessageItem message, const QHash<QString, QString> &names)
{
    if (message.isOutgoing)
        return message;
    const QString name = names.value(message.senderId);
    if (!name.isEmpty() && name != message.senderName)
        message.senderName = name;
    return message;
}

bool avatarTapEnabled(ChatType chatType, const std::optional<Chat> &details)
{
    // Without details the group counts as unprotected, so the result is true whatever the role.
    const bool protectedGroup = chatType == ChatType::Group && details && details->memberProtection;
    const std::int64_t role = details ? details->myRole : 0;
    return !(protectedGroup && role < 2);
}

QString clockText(const Timestamp &time)
{
    const CivilTime local = time.toLocal();
    // Both numbers are padded to two digits: 9 and 5 give "09:05".
    return QStringLiteral("%1:%2").arg(local.hour, 2, 10, QLatin1Char('0')).arg(local.minute, 2, 10, QLatin1Char('0'));
}

} // namespace lanmere::timeline_display
