#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

enum class ChatItemType { Private, Group, Channel };

// The kind of a row's last message.
enum class MessageContentType { Text, Photo, Video, Voice, File, Sticker, Location, Contact, Call };

// One row of the chat list; immutable, changed through copies.
struct ChatItem
{
    QString id; // the id socket events, routes and the chat REST paths use
    QString name;
    std::optional<QString> avatar;
    std::optional<QString> lastMessage;
    std::optional<Timestamp> lastMessageTime;
    std::int64_t unreadCount = 0;
    bool isPinned = false;
    bool isMuted = false;
    bool hasPendingRequest = false;
    ChatItemType type = ChatItemType::Private;
    std::optional<QString> lastMessageSender;
    std::optional<MessageContentType> lastMessageType;
    QStringList memberIds; // only rows created on this client fill it
    std::optional<QString> description;
    Timestamp createdAt = Timestamp::now();
    std::optional<QString> peerUserId;
    std::optional<QString> peerUuid;
    std::int64_t storedMemberCount = 0;
    std::optional<QString> emojiAvatar;
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;
    std::int64_t lastMessageSeq = 0;
    // Join requests waiting for review, as the server row said; never stored.
    std::int64_t pendingRequestCount = 0;

    // The fields a copy may change; an absent one keeps the old value. Only the sender can
    // also be emptied.
    struct Changes
    {
        std::optional<QString> name;
        std::optional<QString> avatar;
        std::optional<QString> lastMessage;
        std::optional<Timestamp> lastMessageTime;
        std::optional<std::int64_t> unreadCount;
        std::optional<bool> isPinned;
        std::optional<bool> isMuted;
        std::optional<QString> lastMessageSender;
        bool clearLastMessageSender = false;
        std::optional<MessageContentType> lastMessageType;
        std::optional<QString> description;
        std::optional<QString> emojiAvatar;
        std::optional<QString> nicknameColor;
        std::optional<QString> premiumType;
        std::optional<std::int64_t> lastMessageSeq;
    };
    ChatItem copyWith(const Changes &changes) const;

    // The server's count when above 0, else the members known here.
    std::int64_t memberCount() const;
    // The list's time label for the last message, against Timestamp::now() in local time.
    QString time() const;

    friend bool operator==(const ChatItem &, const ChatItem &) = default;
};

// A time in local terms, or nothing for none and for a zero time (local year 1 or earlier).
std::optional<Timestamp> normalizeChatListTime(const std::optional<Timestamp> &time);

// The chat list's state; replaced as a whole. A chat id occurs once in the two lists together.
struct ChatListState
{
    QList<ChatItem> pinnedChats;
    QList<ChatItem> regularChats;
    QMap<QString, QString> typingByChat; // typing line shown in place of a row's preview
    bool isLoading = false;
    bool isSilentLoading = false;
    std::optional<QString> error;
    bool isInitialized = false;

    QList<ChatItem> allChats() const;
    // The row of that chat, pinned or not; none when the list does not hold it.
    std::optional<ChatItem> chatById(const QString &chatId) const;

    friend bool operator==(const ChatListState &, const ChatListState &) = default;
};

} // namespace lanmere
