#pragma once

#include <QList>
#include <QString>

#include <cstdint>

#include "core/services/api/chat_member.h"

namespace lanmere {

// One card of the subscriber list, with the lower-cased names the search compares, kept
// with the row so a keystroke does not lower-case every name again.
struct SubscriberRow
{
    QString userId;
    QString nickname;
    QString username;
    QString avatar;
    std::int64_t role = 1;
    QString nicknameKey;
    QString usernameKey;

    static SubscriberRow of(const ChatMember &member);
    // "@" + the username, "@" alone without one.
    // "@" and the username; nothing without one, never a lone "@".
    QString handle() const { return username.isEmpty() ? QString() : u'@' + username; }
    // "创建者" for the owner, "管理员" for an administrator, else none.
    QString tag() const;

    friend bool operator==(const SubscriberRow &, const SubscriberRow &) = default;
};

namespace subscriber_list {

// The members in the server's order.
QList<SubscriberRow> rowsOf(const QList<ChatMember> &members);
// Whether the row's lower-cased nickname, or else its username, contains `query` (already
// lower case, not trimmed); the empty query matches every row.
bool matches(const SubscriberRow &row, const QString &query);
// The rows that match `query`, in their order.
QList<SubscriberRow> filter(const QList<SubscriberRow> &rows, const QString &query);

} // namespace subscriber_list

} // namespace lanmere
