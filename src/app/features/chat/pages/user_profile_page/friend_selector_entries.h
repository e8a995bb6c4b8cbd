#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lanmere {

struct ChatListState;
struct ContactItem;

// One person the friend selector offers: a contact, or the peer of a private chat.
struct FriendEntry
{
    QString id;                      // the contact's uuid, else its id; a peer's uuid, else its user id
    QString name;                    // the contact's name, or the chat's
    std::optional<QString> avatar;   // the contact's or the chat's
    std::optional<QString> username; // contacts only

    friend bool operator==(const FriendEntry &, const FriendEntry &) = default;
};

// The selector's entries: the contacts in list order, then the peers of the private chats,
// pinned chats before the others. A contact is left out only when its id was listed already,
// so two different contacts of one name can both receive a card; a private chat is left out
// when its peer's id or its name was listed already (the contact stands for both), and so are
// chats without a peer user id and group and channel chats.
QList<FriendEntry> buildFriendEntries(const QList<ContactItem> &contacts, const ChatListState &chats);

} // namespace lanmere
