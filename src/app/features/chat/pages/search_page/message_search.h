#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "core/utils/timestamp.h"
#include "features/chat/providers/chat_provider.h"

class QObject;

namespace lanmere {

class ReadCancellation;

// A stored message that contains a search query, with its conversation's row as the chat
// list had it when the search ran.
struct MessageSearchHit
{
    QString chatUuid;
    QString chatName; // empty when the chat is not in the list
    QString chatAvatar; // likewise
    ChatItemType chatType = ChatItemType::Private; // private when the chat is not in the list
    QString messageId;
    QString text;
    QString senderName;
    Timestamp createdAt;

    friend bool operator==(const MessageSearchHit &, const MessageSearchHit &) = default;
};

namespace message_search {

inline constexpr int kLimit = 50;

// The newest stored messages (at most kLimit) whose content contains `query` ignoring case,
// each with its conversation's row from `chats` (a later row of one id wins). A system message
// is matched and shown by the text the conversation shows for it (as seen by `myUserId`), never
// by its stored record. No store, or a store that fails, gives no hits.
QList<MessageSearchHit> searchLocalMessages(const QString &query, const QList<ChatItem> &chats,
                                            const std::optional<QString> &myUserId = std::nullopt);

// The same search on the store's reader thread, with the rows of `chats` (pinned, then the
// others), its hits delivered through `receiver`'s event loop. The future always ends: with
// the hits, or with none (nullopt) when the read was dropped first (`cancellation` set, the
// receiver or the reader gone). Without a store the hits are empty.
QFuture<std::optional<QList<MessageSearchHit>>> searchLocalMessagesOffThread(
    QString query, ChatListState chats, std::optional<QString> myUserId,
    std::shared_ptr<const ReadCancellation> cancellation, QObject *receiver);

} // namespace message_search

} // namespace lanmere
