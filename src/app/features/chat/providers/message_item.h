#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

struct Message;
struct MessageModel;

// The client's message kinds, in the order of the stored kind (MsgType): conversions go
// name for name. Audio, gif and poll come only from stored rows.
enum class MessageItemType : std::uint8_t {
    Text,
    Image,
    Video,
    Audio,
    Voice,
    File,
    Sticker,
    Gif,
    Location,
    Contact,
    Poll,
    System,
    Call,
    RedPacket,
    Transfer,
};

// In the order of the stored status (MsgStatus).
enum class MessageStatus : std::uint8_t { Sending, Sent, Delivered, Read, Failed };

// The member's bare name ("redPacket"), as the wallet key and the favourites use it.
QString messageItemTypeName(MessageItemType type);
// "MessageItemType.redPacket".
QString messageItemTypeText(MessageItemType type);
// The member whose bare name this is; nothing for any other text.
std::optional<MessageItemType> messageItemTypeFromName(const QString &name);
QString messageStatusName(MessageStatus status);
// "MessageStatus.sending".
QString messageStatusText(MessageStatus status);

namespace chat {

// The message list's own reference to the answered message (the wire one, lanmere::ReplyInfo,
// carries more): the composer builds it from the answered item.
struct ReplyInfo
{
    QString messageId;
    QString senderName;
    QString content; // shown as the quote

    friend bool operator==(const ReplyInfo &, const ReplyInfo &) = default;
};

} // namespace chat

struct MessageReaction
{
    QString emoji;
    QString userId;
    QString userName;
    Timestamp createdAt;

    // Each key a text (empty when missing or null); nothing when a value present is not a
    // text. A "created_at" that is empty or does not read gives the current time.
    static std::optional<MessageReaction> fromJson(const boost::json::value &json);
    // "emoji", "user_id", "user_name", "created_at" (local ISO-8601).
    boost::json::object toJson() const;

    friend bool operator==(const MessageReaction &, const MessageReaction &) = default;
};

// A message as the client shows it: an immutable value that the message list, the bubbles,
// the favourites and the chat-list previews share. A change is a copy with fields replaced.
struct MessageItem
{
    QString id; // the wire "msg_id", or an optimistic item's local id until the server's replaces it
    QString chatId;
    QString senderId;
    QString senderName;
    std::optional<QString> senderAvatar;
    std::optional<QString> senderNicknameColor;
    std::optional<QString> senderPremiumType; // from server messages only; never stored
    std::optional<QString> senderEmojiAvatar;
    MessageItemType type = MessageItemType::Text;
    QString content; // what the bubble shows as text; by kind, see fromApiMessage
    std::optional<QString> mediaUrl;
    std::optional<QString> thumbnail;
    std::optional<std::int64_t> mediaWidth;
    std::optional<std::int64_t> mediaHeight;
    std::optional<std::int64_t> mediaSize;
    std::optional<std::int64_t> mediaDuration;
    std::optional<QString> fileName;
    bool isOutgoing = false;
    MessageStatus status = MessageStatus::Sending;
    bool isRead = false;
    std::optional<chat::ReplyInfo> replyTo;
    Timestamp createdAt;
    std::optional<Timestamp> editedAt;
    bool isEdited = false;
    bool isDeleted = false; // recalled
    std::optional<QString> revokedBy;
    bool burnAfterRead = false;
    std::int64_t burnAfterSeconds = 0;
    bool burnLocked = false;
    std::optional<std::int64_t> burnCountdownSeconds;
    std::int64_t seq = 0;
    QList<MessageReaction> reactions;
    std::optional<double> uploadProgress; // 0 to 1 while a media send uploads
    std::optional<QString> contactUserId;
    std::optional<QString> contactName;
    std::optional<QString> contactAvatar;
    std::optional<QString> contactUsername;
    std::optional<QString> contactNicknameColor; // not stored
    std::optional<QString> contactEmojiAvatar;   // not stored
    std::optional<QString> contactPremiumType;   // not stored
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> locationTitle;
    std::optional<QString> address;

    // From a server message; `currentUserId` (the signed-in user) decides the direction.
    static MessageItem fromApiMessage(const Message &message, const std::optional<QString> &currentUserId);
    // From a stored row; bad reaction or location JSON in the row reads as none.
    static MessageItem fromMessageModel(const MessageModel &row);
    // The stored row of this item. A location is stored as its JSON in the content.
    MessageModel toMessageModel() const;

    friend bool operator==(const MessageItem &, const MessageItem &) = default;
};

} // namespace lanmere
