#pragma once

#include <QString>
#include <QtQmlIntegration>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// A shared contact card as its bubble shows it; a tap opens the person's profile only when
// the card names who it is.
struct ContactCardBubble
{
    Q_GADGET
    QML_VALUE_TYPE(contactCardBubble)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString usernameLine MEMBER usernameLine)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(QString nicknameColor MEMBER nicknameColor)
    Q_PROPERTY(QString emojiAvatar MEMBER emojiAvatar)
    // Empty when the card has no user id: the tap does nothing.
    Q_PROPERTY(QString profileLocation MEMBER profileLocation)
public:
    QString name; // "用户" without one
    QString usernameLine; // "@" and the username; empty without one
    QString userId;
    QString avatar;
    QString nicknameColor;
    QString emojiAvatar;
    QString profileLocation;

    static ContactCardBubble of(const MessageItem &message);

    friend bool operator==(const ContactCardBubble &, const ContactCardBubble &) = default;
};

} // namespace lanmere
