/*
 * Builds one list of people to pick from, contacts first and then the private chats whose peer is
 * not in it yet. Because contacts are entered first, someone found in both keeps the contact's
 * entry with its user name.
 */
#include "features/chat/pages/user_profile_page/friend_selector_entries.h"

#include <QSet>

#include "features/chat/providers/chat_provider.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

namespace {

// Treats an empty string like a missing value, so value_or() can fall back past it.
std::optional<QString> present(const std::optional<QString> &value)
{
    return value && !value->isEmpty() ? value : std::nullopt;
}

} // namespace

QList<FriendEntry> buildFriendEntries(const QList<ContactItem> &contacts, const ChatListState &chats)
{
    QList<FriendEntry> entries;
    QSet<QString> takenIds;
    QSet<QString> takenNames;
    for (const ContactItem &contact : contacts) {
        const QString id = contact.key();
        if (takenIds.contains(id))
            continue;
        takenIds.insert(id);
        // Recorded for the chats below; two contacts with the same name but different keys both
        // stay.
        takenNames.insert(contact.name);
        entries.append({id, contact.name, contact.avatar, contact.username});
    }
    for (const QList<ChatItem> *section : {&chats.pinnedChats, &chats.regularChats}) {
        for (const ChatItem &chat : *section) {
            const std::optional<QString> peerUserId = present(chat.peerUserId);
            if (chat.type != ChatItemType::Private || !peerUserId)
                continue;
            // With an empty peerUuid and the peerUserId "42", the id is "42".
            const QString id = present(chat.peerUuid).value_or(*peerUserId);
            // Either match drops the chat, since a contact's key may differ from the peer's id
            // while the name is the same.
            if (takenIds.contains(id) || takenNames.contains(chat.name))
                continue;
            takenIds.insert(id);
            takenNames.insert(chat.name);
            entries.append({id, chat.name, chat.avatar, std::nullopt});
        }
    }
    return entries;
}

} // namespace lanmere
