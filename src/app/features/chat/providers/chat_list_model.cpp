#include "features/chat/providers/chat_list_model.h"

#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_row_display.h"

namespace lanmere {

QList<ChatListModel::Role> ChatListModel::rowRoles()
{
    using namespace chat_row_display;
    const auto text = [](const std::optional<QString> &value) { return QVariant(value.value_or(QString())); };
    return {
        {"chatId", [](const ChatItem &item) { return QVariant(item.id); }},
        {"isPinned", [](const ChatItem &item) { return QVariant(item.isPinned); }},
        {"name", [](const ChatItem &item) { return QVariant(item.name); }},
        {"avatar", [text](const ChatItem &item) { return text(item.avatar); }},
        // A private chat's avatar colour follows its peer, so it matches their profile.
        {"colorKey",
         [](const ChatItem &item) {
             const bool byPeer = item.type == ChatItemType::Private && item.peerUserId && !item.peerUserId->isEmpty();
             return QVariant(byPeer ? *item.peerUserId : item.id);
         }},
        {"typeTag", [](const ChatItem &item) { return QVariant(typeTag(item.type)); }},
        {"isGroup", [](const ChatItem &item) { return QVariant(item.type == ChatItemType::Group); }},
        {"timeLabel", [](const ChatItem &item) { return QVariant(item.time()); }},
        {"unreadCount", [](const ChatItem &item) { return QVariant(qint64(item.unreadCount)); }},
        {"badgeText", [](const ChatItem &item) { return QVariant(unreadBadgeText(item.unreadCount)); }},
        {"isMuted", [](const ChatItem &item) { return QVariant(item.isMuted); }},
        {"emojiAvatar", [text](const ChatItem &item) { return text(item.emojiAvatar); }},
        {"nicknameColor", [text](const ChatItem &item) { return text(item.nicknameColor); }},
        {"premiumType", [text](const ChatItem &item) { return text(item.premiumType); }},
        {"senderPrefix", [](const ChatItem &item) { return QVariant(senderPrefix(item)); }},
        {"typeIcon", [](const ChatItem &item) { return QVariant(messageTypeIcon(item.lastMessageType)); }},
        {"previewText", [](const ChatItem &item) { return QVariant(previewText(item)); }},
        {"pendingText", [](const ChatItem &item) { return QVariant(pendingPillText(item.pendingRequestCount)); }},
    };
}

ChatListModel::ChatListModel(ChatListNotifier &notifier, QObject *parent)
    : DiffListModel<ChatItem>([](const ChatItem &item) { return item.id; }, rowRoles(), parent),
      m_notifier(&notifier)
{
    setItems(notifier.state().allChats());
    QObject::connect(&notifier, &NotifierBase::stateChanged, this, [this] {
        if (m_notifier)
            scheduleUpdate(m_notifier->state().allChats());
    });
}

} // namespace lanmere
