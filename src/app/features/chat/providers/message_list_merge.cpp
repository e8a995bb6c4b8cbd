/*
 * Combines message lists that run newest first without showing a message twice. Items match by id,
 * and red packets and transfers also by a wallet key, which pairs a local item with the server's
 * copy under another id. A loaded batch goes through mergeLoadedMessages, which drops, joins,
 * sorts and then dedupes. An older page is filtered by olderPageItemsNotHeld and can then be
 * placed by insertNewestFirst, which removes no duplicates itself.
 */
#include "features/chat/providers/message_list_merge.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>

#include "features/wallet/models/wallet_body_id.h"

namespace lanmere::message_list {

void sortNewestFirst(QList<MessageItem> &items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const MessageItem &a, const MessageItem &b) { return a.createdAt > b.createdAt; });
}

std::optional<QString> walletMessageId(const QString &content)
{
    return walletBodyId(content);
}

std::optional<QString> walletMessageKey(const MessageItem &item)
{
    if (item.type != MessageItemType::RedPacket && item.type != MessageItemType::Transfer)
        return std::nullopt;
    const std::optional<QString> id = walletMessageId(item.content);
    if (!id)
        return std::nullopt;
    // The type name in front keeps a red packet and a transfer with the same id apart.
    return messageItemTypeName(item.type) + QLatin1Char(':') + *id;
}

QList<MessageItem> dedupeWalletMessages(const QList<MessageItem> &items)
{
    QList<MessageItem> result;
    result.reserve(items.size());
    // Positions stay valid while result grows, as items are appended or replaced in place but
    // never removed.
    QHash<QString, qsizetype> kept; // wallet key -> position in result
    for (const MessageItem &item : items) {
        const std::optional<QString> key = walletMessageKey(item);
        if (!key) {
            result.append(item);
            continue;
        }
        const auto found = kept.constFind(*key);
        if (found == kept.cend()) {
            kept.insert(*key, result.size());
            result.append(item);
            continue;
        }
        const MessageItem &remembered = result.at(*found);
        // Needed when seq does not decide: with both at 0, a server copy after "local_1" still
        // replaces it, while a local item after the server's copy is dropped.
        const bool serverReplacesLocal = remembered.id.startsWith(QLatin1String("local_"))
                                         && !item.id.startsWith(QLatin1String("local_"));
        if (item.seq > remembered.seq || serverReplacesLocal)
            result[*found] = item;
    }
    return result;
}

QList<MessageItem> mergeLoadedMessages(const QList<MessageItem> &held, const QList<MessageItem> &batch)
{
    // With nothing held the batch keeps its own order; no sort is done on this path.
    if (held.isEmpty())
        return dedupeWalletMessages(batch);
    QSet<QString> batchIds;
    QSet<QString> batchWalletKeys;
    std::optional<Timestamp> newest;
    for (const MessageItem &item : batch) {
        batchIds.insert(item.id);
        if (const std::optional<QString> key = walletMessageKey(item))
            batchWalletKeys.insert(*key);
        if (!newest || item.createdAt > *newest)
            newest = item.createdAt;
    }
    QList<MessageItem> merged;
    merged.reserve(held.size() + batch.size());
    for (const MessageItem &item : held) {
        // Both matches are tested before the pending state, so even a failed item gives way once
        // the batch holds the same message.
        if (batchIds.contains(item.id))
            continue;
        if (const std::optional<QString> key = walletMessageKey(item); key && batchWalletKeys.contains(*key))
            continue;
        const bool pending = item.status == MessageStatus::Sending || item.status == MessageStatus::Failed;
        // With a newest batch time of 10, a sent item at 11 stays and one at 9 that the batch
        // lacks goes, while a failed one at 9 stays. An empty batch leaves newest unset and
        // removes nothing.
        if (pending || !newest || item.createdAt > *newest)
            merged.append(item);
    }
    merged.append(batch);
    sortNewestFirst(merged);
    return dedupeWalletMessages(merged);
}

QList<MessageItem> olderPageItemsNotHeld(const QList<MessageItem> &held, QList<MessageItem> page)
{
    // Page positions by id and by wallet key (a page may repeat either).
    QMultiHash<QString, qsizetype> pageIds;
    QMultiHash<QString, qsizetype> pageWalletKeys;
    pageIds.reserve(page.size());
    for (qsizetype i = 0; i < page.size(); ++i) {
        pageIds.insert(page.at(i).id, i);
        if (const std::optional<QString> key = walletMessageKey(page.at(i)))
            pageWalletKeys.insert(*key, i);
    }
    QList<bool> alreadyHeld(page.size(), false);
    const auto mark = [&alreadyHeld](const QMultiHash<QString, qsizetype> &positions, const QString &key) {
        for (auto found = positions.constFind(key); found != positions.cend() && found.key() == key; ++found)
            alreadyHeld[*found] = true;
    };
    for (const MessageItem &item : held) {
        mark(pageIds, item.id);
        // Spares working out wallet keys for the whole held list when the page has none to match.
        if (!pageWalletKeys.isEmpty()) {
            if (const std::optional<QString> key = walletMessageKey(item))
                mark(pageWalletKeys, *key);
        }
    }
    QList<MessageItem> fresh;
    for (qsizetype i = 0; i < page.size(); ++i) {
        // Drops just what is held already; an id the page itself repeats stays twice.
        if (!alreadyHeld.at(i))
            fresh.append(std::move(page[i]));
    }
    sortNewestFirst(fresh);
    return fresh;
}

void insertNewestFirst(QList<MessageItem> &items, const QList<MessageItem> &fresh)
{
    if (fresh.isEmpty())
        return;
    // Equal times may be appended too, as held items go first: 9, 7, 5 takes 5, 3 at its end,
    // whereas 6, 3 has to be merged into 9, 7, 6, 5, 3.
    if (items.isEmpty() || fresh.constFirst().createdAt <= items.constLast().createdAt) {
        items.append(fresh);
        return;
    }
    // Both runs are newest first: one linear merge instead of sorting the whole list again.
    QList<MessageItem> merged;
    merged.reserve(items.size() + fresh.size());
    // On a tie std::merge takes from the first range, so the held items must be passed first; both
    // ranges must already be in this order.
    std::merge(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()), fresh.cbegin(),
               fresh.cend(), std::back_inserter(merged),
               [](const MessageItem &a, const MessageItem &b) { return a.createdAt > b.createdAt; });
    items = std::move(merged);
}

} // namespace lanmere::message_list
