#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "core/services/api/chat_type.h"
#include "core/services/storage/models/stored_enum.h"
#include "core/utils/isar_utils.h"
#include "core/utils/timestamp.h"

namespace lanmere {

// The kind of a chat's last message as the chat collection stores it. Not the same order as
// MsgType: there is no gif, poll, red packet or transfer, and location sits at 7.
enum class MessageType : std::uint8_t {
    Text,
    Image,
    Video,
    Audio,
    Voice,
    File,
    Sticker,
    Location,
    Contact,
    System,
    Call,
};

template <>
struct StoredEnumTraits<ChatType>
{
    static constexpr int count = 3;
    static constexpr ChatType fallback = ChatType::Private;
};

template <>
struct StoredEnumTraits<MessageType>
{
    static constexpr int count = 11;
    static constexpr MessageType fallback = MessageType::Text;
};

// One stored row of the conversation list, keyed by fastHash(id).
struct ChatModel
{
    QString id;
    ChatType type = ChatType::Private;
    QString name;
    std::optional<QString> avatar;
    std::optional<QString> lastMessage;
    MessageType lastMessageType = MessageType::Text;
    std::optional<QString> lastMessageSender;
    std::optional<Timestamp> lastMessageTime;
    std::int64_t unreadCount = 0;
    bool isMuted = false;
    bool isPinned = false;
    bool isArchived = false;
    std::optional<QString> draft;
    std::optional<std::int64_t> memberCount;
    std::optional<QString> peerUserId;
    std::optional<QString> premiumType;
    Timestamp createdAt = Timestamp::now();
    Timestamp updatedAt = Timestamp::now();

    std::int64_t isarId() const { return fastHash(id); }

    friend bool operator==(const ChatModel &, const ChatModel &) = default;
};

} // namespace lanmere
