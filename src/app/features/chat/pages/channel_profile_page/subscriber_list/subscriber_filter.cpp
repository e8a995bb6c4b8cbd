/*
 * Turns chat members into list rows that carry lower-cased copies of their names, and picks the
 * rows whose names contain a query. The query has to arrive in lower case, because matches folds
 * neither side again.
 */
#include "features/chat/pages/channel_profile_page/subscriber_list/subscriber_filter.h"

namespace lanmere {

SubscriberRow SubscriberRow::of(const ChatMember &member)
{
    return {member.userId,           member.nickname,           member.username, member.avatar, member.role,
            member.nickname.toLower(), member.username.toLower()};
}

QString SubscriberRow::tag() const
{
    // Role 3 is tested first because it also passes the test for 2 and above; a role of 4 would
    // read as administrator.
    if (role == 3)
        return QStringLiteral("创建者");
    if (role >= 2)
        return QStringLiteral("管理员");
    return {};
}

namespace subscriber_list {

QList<SubscriberRow> rowsOf(const QList<ChatMember> &members)
{
    QList<SubscriberRow> rows;
    rows.reserve(members.size());
    for (const ChatMember &member : members)
        rows.append(SubscriberRow::of(member));
    return rows;
}

bool matches(const SubscriberRow &row, const QString &query)
{
    return row.nicknameKey.contains(query) || row.usernameKey.contains(query);
}

QList<SubscriberRow> filter(const QList<SubscriberRow> &rows, const QString &query)
{
    if (query.isEmpty())
        return rows;
    QList<SubscriberRow> hits;
    for (const SubscriberRow &row : rows) {
        if (matches(row, query))
            hits.append(row);
    }
    return hits;
}

} // namespace subscriber_list

} // namespace lanmere
