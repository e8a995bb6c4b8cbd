#pragma once

#include <QList>
#include <QString>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// Writes the items to the local message collection in one write transaction, replacing rows
// with the same id. Without an open store, or on any store failure, nothing is written and
// nothing is reported: the store is a cache of the server.
void persistMessageItemsToIsarCache(const QList<MessageItem> &items);

namespace message_list {

// The chat's newest stored rows (at most `limit`), newest first, the first row of each id,
// as items; none without a store.
QList<MessageItem> loadStoredMessageItems(const QString &chatId, int limit);
// The stored row of that id as an item; nothing without one or without a store.
std::optional<MessageItem> storedMessageItem(const QString &id);
// In one write transaction the row of `oldId` goes and `item` is written.
void replaceStoredMessage(const QString &oldId, const MessageItem &item);
// In one write transaction every stored row of that id gets the status failed; none stored,
// no store or any failure: nothing.
void markStoredMessageFailed(const QString &id);
// In one write transaction the rows of that id go; failures are swallowed.
void deleteStoredMessage(const QString &id);
// Every stored message of the chat; failures are swallowed.
void deleteStoredChatMessages(const QString &chatId);

} // namespace message_list

} // namespace lanmere
