/*
 * Keeps a copy of the contact list among the local store's user rows and reads it back. write()
 * converts the contacts with toUserModel() and swaps them in, read() selects the marked rows and
 * converts them with fromUserModel(). The two converters have to stay in step, or a field is lost
 * on the way through the store.
 */
#include "contact_cache.h"

#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"

namespace lanmere {

bool ContactCache::isAvailable()
{
    return IsarService::instance().hasIsar();
}

std::optional<QList<ContactItem>> ContactCache::read()
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return std::nullopt;
    QList<ContactItem> contacts;
    for (const UserModel &row : isar->userModels().filter().isContactEqualTo().findAll())
        contacts.append(fromUserModel(row));
    return contacts;
}

bool ContactCache::write(const QList<ContactItem> &contacts, Timestamp now)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return false;
    QList<UserModel> rows;
    rows.reserve(contacts.size());
    for (const ContactItem &contact : contacts)
        rows.append(toUserModel(contact, now));
    return isar->writeTxn([isar, &rows] {
        // Deleting first removes people who are no longer contacts: with A and B stored and B and
        // C given, putAll alone would leave A behind. An empty list just clears the cache.
        isar->userModels().filter().isContactEqualTo().deleteAll();
        if (!rows.isEmpty())
            isar->userModels().putAll(rows);
    });
}

UserModel ContactCache::toUserModel(const ContactItem &contact, Timestamp now)
{
    UserModel row;
    row.id = contact.id;
    // An absent username is stored as an empty string and comes back as one, not as absent;
    // searchText() skips both alike.
    row.username = contact.username.value_or(QString());
    row.nickname = contact.name;
    row.avatar = contact.avatar;
    row.phone = contact.phone;
    row.bio = contact.bio;
    row.nicknameColor = contact.nicknameColor;
    row.emojiAvatar = contact.emojiAvatar;
    row.premiumType = contact.premiumType;
    row.isOnline = contact.isOnline;
    row.lastSeen = contact.lastSeen;
    // This mark is what read() and write() select by; a row without it would be neither read back
    // nor replaced.
    row.isContact = true;
    row.isBlocked = false;
    row.createdAt = now;
    row.updatedAt = now;
    return row;
}

ContactItem ContactCache::fromUserModel(const UserModel &row)
{
    ContactItem contact;
    contact.id = row.id;
    contact.uuid = row.id;
    // The username stands in only when the nickname is absent; an empty nickname is kept.
    contact.name = row.nickname.value_or(row.username);
    contact.username = row.username;
    contact.avatar = row.avatar;
    contact.phone = row.phone;
    contact.bio = row.bio;
    contact.isOnline = row.isOnline;
    contact.lastSeen = row.lastSeen;
    contact.emojiAvatar = row.emojiAvatar;
    contact.nicknameColor = row.nicknameColor;
    contact.premiumType = row.premiumType;
    return contact;
}

} // namespace lanmere
