#include "features/chat/pages/search_page/message_search.h"

#include <QHash>

#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"

namespace lanmere::message_search {

QList<MessageSearchHit> searchLocalMessages(const QString &query, const QList<ChatItem> &chats)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return {};
    const QList<MessageModel> messages =
        isar->messageModels().filter().contentContains(query).sortByCreatedAtDesc().limit(kLimit).findAll();
    if (messages.isEmpty())
        return {};

    QHash<QString, const ChatItem *> chatById;
    for (const ChatItem &chat : chats)
        chatById.insert(chat.id, &chat);

    QList<MessageSearchHit> hits;
    hits.reserve(messages.size());
    for (const MessageModel &message : messages) {
        MessageSearchHit hit;
        hit.chatUuid = message.chatId;
        if (const ChatItem *chat = chatById.value(message.chatId)) {
            hit.chatName = chat->name;
            hit.chatAvatar = chat->avatar.value_or(QString());
            hit.chatType = chat->type;
        }
        hit.messageId = message.id;
        hit.text = message.content;
        hit.senderName = message.senderName;
        hit.createdAt = message.createdAt;
        hits.append(hit);
    }
    return hits;
}

} // namespace lanmere::message_search
