/*
 * Keeps collected messages as JSON arrays in the preferences store and changes them by reading,
 * editing and rewriting a whole list. Each public call first resolves the account, then gathers
 * the lists under the candidate keys, drops repeated entries and sorts the rest by collection
 * time. Adding or removing works on that merged list and stores it under the resolved account's
 * key alone. Nothing is held in memory between calls, so the preferences store is the only state
 * they share.
 */
#include "favorite_message_service.h"

#include <QSet>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <algorithm>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/services/api/token_storage.h"
#include "core/utils/isar_utils.h"
#include "core/utils/json/json_parse.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

namespace {

// Serves both as the complete key of the unscoped list and as the stem of the account keys;
// changing it would leave lists already stored out of reach.
const QString storagePrefix = QStringLiteral("favorite_messages_v1");

// The sort is stable, so entries collected at the same instant keep the order they came in.
void sortNewestCollectedFirst(QList<FavoriteMessageEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const FavoriteMessageEntry &a, const FavoriteMessageEntry &b) {
        return a.collectedAt > b.collectedAt;
    });
}

QCoro::Task<QString> storedUserId()
{
    // A missing id becomes an empty string, which callers take to mean that no user is known.
    const TokenStorage::Read<QString> userId = co_await TokenStorage::getUserId();
    co_return userId.value.value_or(QString()).trimmed();
}

} // namespace

QCoro::Task<QList<FavoriteMessageEntry>> FavoriteMessageService::loadFavorites(QString account)
{
    const QString accountKey = co_await resolveAccountKey(std::move(account));
    const QStringList keys = co_await candidateStorageKeys(accountKey);
    QList<FavoriteMessageEntry> entries = mergeFavorites(loadFavoritesFromKeys(keys));
    // Writing back is a convenience: a failed write leaves the lists where they were.
    if (!entries.isEmpty() && !accountKey.isEmpty())
        saveFavorites(accountKey, entries);
    co_return entries;
}

QCoro::Task<std::optional<bool>> FavoriteMessageService::toggleFavorite(QString account, MessageItem message,
                                                                       QString chatName)
{
    const QString accountKey = co_await resolveAccountKey(std::move(account));
    QList<FavoriteMessageEntry> entries = co_await loadFavorites(accountKey);
    // Computed the same way as an entry's dedupe key has to be, or the lookup below would miss a
    // message already collected.
    const QString key = messageKey(message);
    const QString id = message.id.trimmed();
    // A non-blank message id matches by itself too, so an entry is found even when its chat id
    // differs from the message's.
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const FavoriteMessageEntry &entry) {
        return entry.dedupeKey() == key || (!id.isEmpty() && entry.messageId == id);
    });
    // Decided before the list changes, because prepending or erasing invalidates the iterator.
    const bool collect = found == entries.end();
    if (collect)
        entries.prepend(FavoriteMessageEntry::fromMessage(message, chatName));
    else
        entries.erase(found);
    if (!saveFavorites(accountKey, entries))
        co_return std::nullopt;
    co_return collect;
}

QCoro::Task<bool> FavoriteMessageService::removeFavorite(QString account, FavoriteMessageEntry entry)
{
    const QString accountKey = co_await resolveAccountKey(std::move(account));
    QList<FavoriteMessageEntry> entries = co_await loadFavorites(accountKey);
    const QString key = entry.dedupeKey();
    entries.removeIf([&key](const FavoriteMessageEntry &kept) { return kept.dedupeKey() == key; });
    co_return saveFavorites(accountKey, entries);
}

QCoro::Task<QString> FavoriteMessageService::resolveAccountKey(QString account)
{
    // A given account wins and is trimmed; only a blank one costs a read of the token storage.
    if (const QString trimmed = account.trimmed(); !trimmed.isEmpty())
        co_return trimmed;
    const QString userId = co_await storedUserId();
    co_return userId;
}

QString FavoriteMessageService::storageKeyFor(const QString &key)
{
    const QString trimmed = key.trimmed();
    // For example, " 42 " gives "favorite_messages_v1_42", and a blank key gives the unscoped
    // list's key.
    return trimmed.isEmpty() ? storagePrefix : storagePrefix + u'_' + trimmed;
}

QCoro::Task<QStringList> FavoriteMessageService::candidateStorageKeys(QString accountKey)
{
    // The order matters: mergeFavorites keeps the first copy of a repeated entry, so the unscoped
    // list's copy wins over an account's.
    QStringList keys{storagePrefix};
    if (!accountKey.trimmed().isEmpty())
        keys.append(storageKeyFor(accountKey));
    if (const QString userId = co_await storedUserId(); !userId.isEmpty())
        keys.append(storageKeyFor(userId));
    // The account is often the stored user id itself, which would name the same list twice.
    keys.removeDuplicates();
    co_return keys;
}

QList<FavoriteMessageEntry> FavoriteMessageService::loadFavoritesByKey(const QString &key)
{
    const std::optional<QString> text = Platform::preferences().getString(key);
    if (!text || text->isEmpty())
        return {};
    const std::optional<boost::json::value> json = json::parseText(*text);
    if (!json || !json->is_array())
        return {};
    QList<FavoriteMessageEntry> entries;
    // Elements that aren't objects are skipped one by one, so a stray value doesn't cost the rest
    // of the list.
    for (const boost::json::value &element : json->get_array()) {
        if (element.is_object())
            entries.append(FavoriteMessageEntry::fromJson(element.get_object()));
    }
    sortNewestCollectedFirst(entries);
    return entries;
}

QList<FavoriteMessageEntry> FavoriteMessageService::loadFavoritesFromKeys(const QStringList &keys)
{
    QList<FavoriteMessageEntry> entries;
    QSet<QString> read;
    for (const QString &key : keys) {
        if (read.contains(key))
            continue;
        read.insert(key);
        entries.append(loadFavoritesByKey(key));
    }
    return entries;
}

QList<FavoriteMessageEntry> FavoriteMessageService::mergeFavorites(const QList<FavoriteMessageEntry> &entries)
{
    QList<FavoriteMessageEntry> merged;
    QSet<QString> seen;
    for (const FavoriteMessageEntry &entry : entries) {
        const QString key = entry.dedupeKey();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        merged.append(entry);
    }
    // Each list arrives sorted on its own, but joined end to end they aren't, hence another sort.
    sortNewestCollectedFirst(merged);
    return merged;
}

bool FavoriteMessageService::saveFavorites(const QString &accountKey, const QList<FavoriteMessageEntry> &entries)
{
    boost::json::array json;
    // The whole array replaces what the key held, so callers must pass the complete list and not
    // just a change.
    for (const FavoriteMessageEntry &entry : entries)
        json.push_back(entry.toJson());
    return Platform::preferences().setString(storageKeyFor(accountKey), json::writeString(json));
}

// Takes the first identity the message has, from most to least specific. In chat "c1", a message
// with a blank id and seq 7 gives "c1::seq:7"; a seq or time of zero or less counts as absent. The
// tag in the middle keeps an id of 7 apart from a sequence number of 7.
QString FavoriteMessageService::messageKey(const MessageItem &message)
{
    const QString chat = message.chatId.trimmed();
    if (const QString id = message.id.trimmed(); !id.isEmpty())
        return chat + QStringLiteral("::msg:") + id;
    if (message.seq > 0)
        return chat + QStringLiteral("::seq:") + QString::number(message.seq);
    if (const std::int64_t ms = message.createdAt.toMsSinceEpoch(); ms > 0)
        return chat + QStringLiteral("::time:") + QString::number(ms);
    if (const QString content = message.content.trimmed(); !content.isEmpty())
        return chat + QStringLiteral("::preview:") + QString::number(fastHash(content));
    return chat + QStringLiteral("::fallback:") + message.senderId.trimmed();
}

} // namespace lanmere
