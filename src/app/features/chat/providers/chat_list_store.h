#pragma once

#include <QList>
#include <QString>

#include "core/services/storage/models/chat_model.h"
#include "features/chat/providers/chat_provider.h"

namespace lanmere {

// The chat list's rows in the local chat collection. Without an open store, or on any store
// failure, the reads give nothing and the writes do nothing: the store is a cache of the
// server, and the list never depends on it.
namespace chat_list {

// The stored record of a row; the kind of its last message as stored (none: text), the
// member count only when above 0.
ChatModel itemToChatModel(const ChatItem &item);
// A row from its stored record; a stored location keeps no preview (the list labels it).
ChatItem chatModelToItem(const ChatModel &model);

// The newest stored rows, at most `limit`, newest last message first.
QList<ChatItem> loadStoredChatItems(int limit);
// In one write transaction: the rows written over their stored ones; with `replaceAll` every
// other stored chat goes too.
void storeChatItems(const QList<ChatItem> &items, bool replaceAll);
// In one write transaction: the chat's stored messages and its stored row go.
void deleteStoredChat(const QString &chatId);

} // namespace chat_list

} // namespace lanmere
