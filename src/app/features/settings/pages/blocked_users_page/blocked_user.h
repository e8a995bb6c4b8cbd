#pragma once

#include <QList>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

#include "core/state/diff_list_model.h"

namespace boost::json {
class value;
}

namespace lanmere {

// One blocked user as the server lists them. Names come from the server: plain text only.
struct BlockedUser
{
    Q_GADGET
    QML_VALUE_TYPE(blockedUser)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString nickname MEMBER nickname)
    Q_PROPERTY(QString avatar READ avatarUrl)
    Q_PROPERTY(QString handle READ handle)
    Q_PROPERTY(int position MEMBER position)

public:
    QString id;       // only the avatar's colour key
    QString userId;   // whom the server unblocks
    QString username;
    QString nickname; // else the username
    std::optional<QString> avatar; // a full URL; none shows the letter
    int position = 0; // the row's key: its place in the reply

    // "user_id" else "blocked_user_id", numbers and texts alike; nothing for an entry that is
    // not an object.
    static std::optional<BlockedUser> fromJson(const boost::json::value &entry);
    // The reply's "list" (absent: empty); nothing when it or an entry does not read.
    static std::optional<QList<BlockedUser>> listFromJson(const boost::json::value &data);

    QString avatarUrl() const { return avatar.value_or(QString()); }
    QString handle() const { return QStringLiteral("@") + username; }

    // The one role, "user", carrying the whole entry.
    static QList<DiffListModel<BlockedUser>::Role> roles();

    friend bool operator==(const BlockedUser &, const BlockedUser &) = default;
};

} // namespace lanmere
