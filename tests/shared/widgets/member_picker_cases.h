#pragma once

#include <QList>
#include <QString>

#include "core/services/api/chat_member.h"

namespace lanmere::testing {

inline ChatMember pickerMember(const QString &userId, const QString &username, const QString &nickname = {})
{
    ChatMember member;
    member.userId = userId;
    member.username = username;
    member.nickname = nickname;
    return member;
}

// Three people to pick from: one with a nickname, one known only by username, one with a
// nickname far too long for a row.
inline QList<ChatMember> pickerCandidates()
{
    return {pickerMember(QStringLiteral("u-ada"), QStringLiteral("ada"), QStringLiteral("Ada 洛芙莱斯")),
            pickerMember(QStringLiteral("u-bob"), QStringLiteral("bob")),
            pickerMember(QStringLiteral("u-cy"), QStringLiteral("cy_2024"),
                         QStringLiteral("一个非常非常非常非常长的群昵称用来看看一行放不放得下"))};
}

} // namespace lanmere::testing
