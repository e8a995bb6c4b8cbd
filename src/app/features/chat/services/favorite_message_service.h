#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

#include "features/chat/providers/message_item.h"
#include "features/chat/services/favorite_message_entry.h"

namespace lanmere {

// The messages a user collected, one list per account in the preferences store
// ("favorite_messages_v1_" + the account; "favorite_messages_v1" when no account is known),
// newest collected first. Nothing goes to the server. An account's list takes in the
// unscoped list but never another account's.
class FavoriteMessageService
{
public:
    // The account's list (a blank account is the stored user id), without two entries of
    // one dedupe key. A list found is written back under the account's own key.
    static QCoro::Task<QList<FavoriteMessageEntry>> loadFavorites(QString account);
    // Collects the message (true) or, when it is collected already, removes it (false);
    // nothing when the list could not be stored.
    static QCoro::Task<std::optional<bool>> toggleFavorite(QString account, MessageItem message, QString chatName);
    // Removes every entry of the entry's dedupe key; false when the list could not be stored.
    static QCoro::Task<bool> removeFavorite(QString account, FavoriteMessageEntry entry);

private:
    static QCoro::Task<QString> resolveAccountKey(QString account);
    static QString storageKeyFor(const QString &key);
    static QCoro::Task<QStringList> candidateStorageKeys(QString accountKey);
    static QList<FavoriteMessageEntry> loadFavoritesByKey(const QString &key);
    static QList<FavoriteMessageEntry> loadFavoritesFromKeys(const QStringList &keys);
    static QList<FavoriteMessageEntry> mergeFavorites(const QList<FavoriteMessageEntry> &entries);
    static bool saveFavorites(const QString &accountKey, const QList<FavoriteMessageEntry> &entries);
    static QString messageKey(const MessageItem &message);
};

} // namespace lanmere
