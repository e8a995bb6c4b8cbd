/*
 * Turns chat list rows into stored records and back, and loads, saves and deletes those records.
 * Loading runs each record through chatModelToItem and saving runs each row through
 * itemToChatModel, so a field that should survive the round trip has to be handled in both. No
 * state is kept here: each store call asks IsarService for the store again, and a missing store or
 * a std::exception ends the call quietly.
 */
#include "features/chat/providers/chat_list_store.h"

#include <QSet>

#include <exception>

#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "features/chat/providers/message_list_store.h"

namespace lanmere::chat_list {

namespace {

// Inverse of contentKind for every content type. A row without a kind is stored as Text, so it
// comes back with an explicit Text kind rather than none.
MessageType storedKind(std::optional<MessageContentType> kind)
{
    switch (kind.value_or(MessageContentType::Text)) {
    case MessageContentType::Text:
        return MessageType::Text;
    case MessageContentType::Photo:
        return MessageType::Image;
    case MessageContentType::Video:
        return MessageType::Video;
    case MessageContentType::Voice:
        return MessageType::Voice;
    case MessageContentType::File:
        return MessageType::File;
    case MessageContentType::Sticker:
        return MessageType::Sticker;
    case MessageContentType::Location:
        return MessageType::Location;
    case MessageContentType::Contact:
        return MessageType::Contact;
    case MessageContentType::Call:
        return MessageType::Call;
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn when a
    // new kind is not handled above.
    return MessageType::Text;
}

MessageContentType contentKind(MessageType stored)
{
    switch (stored) {
    case MessageType::Image:
        return MessageContentType::Photo;
    case MessageType::Video:
        return MessageContentType::Video;
    case MessageType::Voice:
        return MessageContentType::Voice;
    case MessageType::File:
        return MessageContentType::File;
    case MessageType::Sticker:
        return MessageContentType::Sticker;
    case MessageType::Location:
        return MessageContentType::Location;
    case MessageType::Contact:
        return MessageContentType::Contact;
    case MessageType::Call:
        return MessageContentType::Call;
    // Audio and System have no counterpart in MessageContentType, so they read as Text; storedKind
    // writes neither of them.
    case MessageType::Text:
    case MessageType::Audio:
    case MessageType::System:
        return MessageContentType::Text;
    }
    return MessageContentType::Text;
}

} // namespace

ChatModel itemToChatModel(const ChatItem &item)
{
    ChatModel model;
    model.id = item.id;
    // Cast by number, like the reverse cast in chatModelToItem, so both enums must give the same
    // kind the same value.
    model.type = ChatType(item.type);
    model.name = item.name;
    model.avatar = item.avatar;
    model.lastMessage = item.lastMessage;
    model.lastMessageType = storedKind(item.lastMessageType);
    model.lastMessageSender = item.lastMessageSender;
    model.lastMessageTime = normalizeChatListTime(item.lastMessageTime);
    model.unreadCount = item.unreadCount;
    model.isMuted = item.isMuted;
    model.isPinned = item.isPinned;
    // The count may come from memberIds: a row with no server count and three known members stores
    // 3. A count of 0 leaves the field unset.
    if (item.memberCount() > 0)
        model.memberCount = item.memberCount();
    model.peerUserId = item.peerUserId;
    model.premiumType = item.premiumType;
    model.createdAt = item.createdAt;
    model.updatedAt = Timestamp::now();
    return model;
}

ChatItem chatModelToItem(const ChatModel &model)
{
    ChatItem item;
    item.id = model.id;
    item.name = model.name;
    item.avatar = model.avatar;
    item.lastMessageType = contentKind(model.lastMessageType);
    // Tests the kind assigned just above, so the order matters. With no text in the row,
    // previewText falls back to the location label.
    if (item.lastMessageType != MessageContentType::Location)
        item.lastMessage = model.lastMessage;
    item.lastMessageSender = model.lastMessageSender;
    item.lastMessageTime = normalizeChatListTime(model.lastMessageTime);
    item.unreadCount = model.unreadCount;
    item.isPinned = model.isPinned;
    item.isMuted = model.isMuted;
    item.createdAt = model.createdAt;
    item.peerUserId = model.peerUserId;
    // Only the number is restored, not memberIds, so memberCount() of a loaded row rests on this
    // value; an unset count becomes 0.
    item.storedMemberCount = model.memberCount.value_or(0);
    item.type = ChatItemType(model.type);
    return item;
}

QList<ChatItem> loadStoredChatItems(int limit)
{
    QList<ChatItem> items;
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return items;
    try {
        const QList<ChatModel> rows = isar->chatModels().where().sortByLastMessageTimeDesc().limit(limit).findAll();
        items.reserve(rows.size());
        for (const ChatModel &row : rows)
            items.append(chatModelToItem(row));
    } catch (const std::exception &) {
        // Drops rows converted before the exception, so the caller gets the full result or an
        // empty list, not a part.
        items.clear();
    }
    return items;
}

void storeChatItems(const QList<ChatItem> &items, bool replaceAll)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return;
    try {
        QList<ChatModel> rows;
        rows.reserve(items.size());
        QSet<QString> ids;
        for (const ChatItem &item : items) {
            rows.append(itemToChatModel(item));
            ids.insert(item.id);
        }
        isar->writeTxn([&] {
            // An empty `items` leaves `ids` empty too, so with replaceAll every stored chat is
            // deleted.
            if (replaceAll) {
                for (const ChatModel &stored : isar->chatModels().where().findAll()) {
                    if (!ids.contains(stored.id))
                        isar->chatModels().filter().idEqualTo(stored.id).deleteAll();
                }
            }
            isar->chatModels().putAll(rows);
        });
    } catch (const std::exception &) {
        // The next load writes the list again.
    }
}

void deleteStoredChat(const QString &chatId)
{
    Isar *isar = IsarService::instance().tryIsar();
    if (!isar)
        return;
    try {
        isar->writeTxn([&] {
            // An exception here skips the row's deletion below and ends in the catch.
            message_list::deleteStoredChatMessages(chatId);
            isar->chatModels().filter().idEqualTo(chatId).deleteAll();
        });
    } catch (const std::exception &) {
        // The row is gone from the list already; the next full load removes the stored one.
    }
}

} // namespace lanmere::chat_list
