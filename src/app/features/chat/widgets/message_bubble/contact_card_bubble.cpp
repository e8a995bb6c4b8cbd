/*
 * Flattens a message's optional contact fields into plain strings, where an absent field becomes
 * an empty one, and builds the profile location from them.
 */
#include "features/chat/widgets/message_bubble/contact_card_bubble.h"

#include "core/router/app_locations.h"

namespace lanmere {

ContactCardBubble ContactCardBubble::of(const MessageItem &message)
{
    ContactCardBubble card;
    card.name = message.contactName.value_or(QString());
    // Covers an absent name and an empty one alike, and runs before the location is built because
    // the name is passed on to it.
    if (card.name.isEmpty())
        card.name = QStringLiteral("用户");
    const QString username = message.contactUsername.value_or(QString());
    if (!username.isEmpty())
        card.usernameLine = u'@' + username;
    card.userId = message.contactUserId.value_or(QString());
    card.avatar = message.contactAvatar.value_or(QString());
    card.nicknameColor = message.contactNicknameColor.value_or(QString());
    card.emojiAvatar = message.contactEmojiAvatar.value_or(QString());
    if (!card.userId.isEmpty()) {
        // An empty avatar is passed as no avatar at all.
        card.profileLocation = AppLocations::userProfile(
            card.userId, card.name, card.avatar.isEmpty() ? std::nullopt : std::optional<QString>(card.avatar));
    }
    return card;
}

} // namespace lanmere
