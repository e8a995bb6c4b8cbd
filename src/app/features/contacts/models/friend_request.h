#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace lanmere {

// A contact request the signed-in user sent or received. Read tolerantly: every scalar
// becomes text and a missing or malformed party reads as an empty one, so a reply never
// fails because of one odd field.
struct FriendRequestItem
{
    QString id;
    QString direction; // "incoming", "outgoing", or any other word as it came
    QString status;    // normalised: "pending", "accepted", "rejected" or the server's word
    QString senderId;
    QString senderUuid;
    QString senderNickname;
    std::optional<QString> senderUsername;
    std::optional<QString> senderAvatar; // absolute; absent when empty
    QString receiverId;
    QString receiverUuid;
    QString receiverNickname;
    std::optional<QString> receiverUsername;
    std::optional<QString> receiverAvatar;

    static FriendRequestItem fromJson(const boost::json::object &json);

    // Absent or null → "pending"; the known words (any case, blanks around) → "accepted",
    // "rejected" or "pending"; anything else stays as it came, as text.
    static QString normalizeStatus(const boost::json::value *status);

    bool isIncoming() const { return direction == QLatin1String("incoming"); }
    bool isActionable() const { return isIncoming() && status == QLatin1String("pending"); }
    bool isHandled() const { return status != QLatin1String("pending"); }
    const QString &counterpartyName() const { return isIncoming() ? senderNickname : receiverNickname; }
    const std::optional<QString> &counterpartyUsername() const
    {
        return isIncoming() ? senderUsername : receiverUsername;
    }
    const QString &counterpartyUuid() const { return isIncoming() ? senderUuid : receiverUuid; }
    const std::optional<QString> &counterpartyAvatar() const { return isIncoming() ? senderAvatar : receiverAvatar; }

    friend bool operator==(const FriendRequestItem &, const FriendRequestItem &) = default;
};

} // namespace lanmere
