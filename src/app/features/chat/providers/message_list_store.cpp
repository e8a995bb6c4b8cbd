/*
 * Keeps chat messages in the local Isar database, converting between MessageItem and stored rows.
 * Each function asks IsarService for the database first and does nothing, or returns an empty
 * result, when there is none. Writes run in a transaction and swallow standard exceptions, so the
 * list goes on without its cache, while the two reads let exceptions through to the caller.
 */
#include "features/chat/providers/message_list_store.h"

#include <QSet>

#include <exception>

#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/models/message_collection.h"

namespace lanmere {

// Saves the batch in one transaction. Converting the items happens inside the try as well, so an
// exception there skips the whole batch.
void persistMessageItemsToIsarCache(const QList<MessageItem> &items)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (items.isEmpty() || !isar)
        return;
    try {
        QList<MessageModel> rows;
        rows.reserve(items.size());
        for (const MessageItem &item : items)
            rows.append(item.toMessageModel());
        isar->writeTxn([&] { isar->messageModels().putAll(rows); });
    } catch (const std::exception &) {
        // The list does not depend on its cache.
    }
}

namespace message_list {

// Returns the newest rows of a chat, newest first. The limit applies to rows before duplicates are
// dropped, so the result can be shorter: a limit of 50 with two rows sharing an id gives 49 items.
QList<MessageItem> loadStoredMessageItems(const QString &chatId, int limit)
{
    QList<MessageItem> items;
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return items;
    const QList<MessageModel> rows
        = isar->messageModels().filter().chatIdEqualTo(chatId).sortByCreatedAtDesc().limit(limit).findAll();
    QSet<QString> seen;
    items.reserve(rows.size());
    for (const MessageModel &row : rows) {
        // Rows are visited newest first, so of several with the same id the newest one is kept.
        if (seen.contains(row.id))
            continue;
        seen.insert(row.id);
        items.append(MessageItem::fromMessageModel(row));
    }
    return items;
}

// Looks up by message id across all chats, so callers that care about the chat must check chatId
// themselves.
std::optional<MessageItem> storedMessageItem(const QString &id)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return std::nullopt;
    const std::optional<MessageModel> row = isar->messageModels().filter().idEqualTo(id).findFirst();
    return row ? std::optional<MessageItem>(MessageItem::fromMessageModel(*row)) : std::nullopt;
}

void replaceStoredMessage(const QString &oldId, const MessageItem &item)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return;
    try {
        isar->writeTxn([&] {
            isar->messageModels().filter().idEqualTo(oldId).deleteAll();
            persistMessageItemsToIsarCache({item});
        });
    } catch (const std::exception &) {
        // The list is already updated; the cache catches up on the next load.
    }
}

void markStoredMessageFailed(const QString &id)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return;
    try {
        isar->writeTxn([&] {
            // Read and written back inside one transaction, so no other write can slip in between
            // and be overwritten by these rows.
            QList<MessageModel> rows = isar->messageModels().filter().idEqualTo(id).findAll();
            for (MessageModel &row : rows)
                row.status = MsgStatus::Failed;
            if (!rows.isEmpty())
                isar->messageModels().putAll(rows);
        });
    } catch (const std::exception &) {
        // The row shows as failed anyway once it is a minute old.
    }
}

// Removes each row with this id, and an unknown id is no error.
void deleteStoredMessage(const QString &id)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return;
    try {
        isar->writeTxn([&] { isar->messageModels().filter().idEqualTo(id).deleteAll(); });
    } catch (const std::exception &) {
        // As above.
    }
}

void deleteStoredChatMessages(const QString &chatId)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return;
    try {
        isar->writeTxn([&] { isar->messageModels().filter().chatIdEqualTo(chatId).deleteAll(); });
    } catch (const std::exception &) {
        // As above.
    }
}

} // namespace message_list

} // namespace lanmere
