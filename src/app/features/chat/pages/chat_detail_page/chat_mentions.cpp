/*
 * Holds the text and list rules of mentions as functions without state: finding the query at the
 * cursor, filtering members by it, and writing the chosen name back into the text.
 */
#include "features/chat/pages/chat_detail_page/chat_mentions.h"

#include <algorithm>

namespace lanmere::mentions {

std::optional<MentionQuery> detectQuery(const QString &text, int cursor)
{
    const QString before = text.left(cursor);
    // For "hi @al" with the cursor at 6 the at sign is at 3 and the query is "al". The character
    // before the sign is not checked, so "a@b" gives the query "b".
    const qsizetype at = before.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return std::nullopt;
    const QString query = before.mid(at + 1);
    if (query.contains(QLatin1Char(' ')) || query.contains(QLatin1Char('\n')) || query.size() > kMaxQueryLength)
        return std::nullopt;
    return MentionQuery{int(at), query};
}

QString displayName(const ChatMember &member)
{
    return member.nickname.isEmpty() ? member.username : member.nickname;
}

QList<ChatMember> candidates(const QList<ChatMember> &members, const QString &query, const QString &ownUuid)
{
    const QString wanted = query.toLower();
    QList<ChatMember> found;
    for (const ChatMember &member : members) {
        if (found.size() == kMaxCandidates)
            break;
        if (member.userId == ownUuid)
            continue;
        if (wanted.isEmpty() || displayName(member).toLower().contains(wanted)
            || member.username.toLower().contains(wanted))
            found.append(member);
    }
    return found;
}

QString badge(std::int64_t role)
{
    if (role == 2)
        return QStringLiteral("管理员");
    if (role == 3)
        return QStringLiteral("群主");
    if (role > 3)
        return QStringLiteral("成员");
    return {};
}

ComposerEdit insert(const QString &text, int cursor, int start, const QString &name)
{
    // A cursor outside the text counts as its end, and one before `start` is raised to it so no
    // text is repeated. With "hi @al", cursor 6, start 3 and "Alice", the result is "hi @Alice "
    // with the cursor at 3 + 7 = 10.
    const int from = cursor < 0 || cursor > text.size() ? int(text.size()) : std::max(cursor, start);
    const QString insertion = QLatin1Char('@') + name + QLatin1Char(' ');
    return {text.left(start) + insertion + text.mid(from), start + int(insertion.size())};
}

} // namespace lanmere::mentions
