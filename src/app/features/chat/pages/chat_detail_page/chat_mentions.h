#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/services/api/chat_member.h"
#include "features/chat/widgets/chat_input_bar/chat_input_bar_rules.h"

namespace lanmere {

// An at sign before the cursor and what was typed after it.
struct MentionQuery
{
    int start = -1; // the at sign's index
    QString query;

    friend bool operator==(const MentionQuery &, const MentionQuery &) = default;
};

namespace mentions {

constexpr int kMaxQueryLength = 30;
constexpr int kMaxCandidates = 8;

// The query the text before `cursor` ends in: after its last at sign, with no space or line
// break, at most 30 code units. None ends the picker. `cursor` must lie within the text.
std::optional<MentionQuery> detectQuery(const QString &text, int cursor);

// The nickname, or the username when the nickname is empty.
QString displayName(const ChatMember &member);

// The first eight members, in the list's order, other than the user, whose display name or
// username contains the query in any letter case (every other member for an empty query).
QList<ChatMember> candidates(const QList<ChatMember> &members, const QString &query, const QString &ownUuid);

// The role badge: "管理员", "群主", "成员" above those; none below the admins.
QString badge(std::int64_t role);

// The at sign and query replaced by "@" + name + " ", the text from the cursor on kept.
ComposerEdit insert(const QString &text, int cursor, int start, const QString &name);

} // namespace mentions

} // namespace lanmere
