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
    return messageItemTypeName(item.type) + QLatin1Char(':') + *id;
}

QList<MessageItem> dedupeWalletMessages(const QList<MessageItem> &items)
{
    QList<MessageItem> result;
    result.reserve(items.size());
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
        const bool serverReplacesLocal = remembered.id.startsWith(QLatin1String("local_"))
                                         && !item.id.startsWith(QLatin1String("local_"));
        if (item.seq > remembered.seq || serverReplacesLocal)
            result[*found] = item;
    }
    return result;
}

QList<MessageItem> mergeLoadedMessages(const QList<MessageItem> &held, const QList<MessageItem> &batch)
{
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
        if (batchIds.contains(item.id))
            continue;
        if (const std::optional<QString> key = walletMessageKey(item); key && batchWalletKeys.contains(*key))
            continue;
        const bool pending = item.status == MessageStatus::Sending || item.status == MessageStatus::Failed;
        if (pending || !newest || item.createdAt > *newest)
            merged.append(item);
    }
    merged.append(batch);
    sortNewestFirst(merged);
    return dedupeWalletMessages(merged);
}

std::optional<QList<MessageItem>> appendOlderPage(const QList<MessageItem> &held, const QList<MessageItem> &page,
                                                  QList<MessageItem> *added)
{
    QSet<QString> heldIds;
    QSet<QString> heldWalletKeys;
    heldIds.reserve(held.size());
    for (const MessageItem &item : held) {
        heldIds.insert(item.id);
        if (const std::optional<QString> key = walletMessageKey(item))
            heldWalletKeys.insert(*key);
    }
    QList<MessageItem> fresh;
    for (const MessageItem &item : page) {
        const std::optional<QString> key = walletMessageKey(item);
        if (!heldIds.contains(item.id) && (!key || !heldWalletKeys.contains(*key)))
            fresh.append(item);
    }
    if (added)
        *added = fresh;
    if (fresh.isEmpty())
        return std::nullopt;
    // Both runs are newest first: one linear merge instead of sorting the whole list again
    // (held items first among equal times, as a stable sort of held + fresh would give).
    sortNewestFirst(fresh);
    QList<MessageItem> next;
    next.reserve(held.size() + fresh.size());
    std::merge(held.cbegin(), held.cend(), fresh.cbegin(), fresh.cend(), std::back_inserter(next),
               [](const MessageItem &a, const MessageItem &b) { return a.createdAt > b.createdAt; });
    return next;
}

} // namespace lanmere::message_list
