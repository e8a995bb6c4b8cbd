/*
 * Describes a message as the store keeps it, together with the two enumerations that are written
 * as numbers. The traits bound which numbers are accepted when a row is read back, and the
 * struct's defaults apply to messages built in memory.
 */
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "core/services/storage/models/stored_enum.h"
#include "core/utils/isar_utils.h"
#include "core/utils/timestamp.h"

namespace lanmere {

// The kind of a stored message.
enum class MsgType : std::uint8_t {
    // Stored as 0. Positions are what the database holds, so inserting or reordering members would
    // change the meaning of existing rows.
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

// Stored by position as well, so the order here is part of the data format.
enum class MsgStatus : std::uint8_t {
    Sending,
    Sent,
    Delivered,
    Read,
    Failed,
};

template <>
struct StoredEnumTraits<MsgType>
{
    // Must equal the number of members: positions 0 to 14 are accepted, and 15 reads as the
    // fallback.
    static constexpr int count = 15;
    static constexpr MsgType fallback = MsgType::Text;
};

template <>
struct StoredEnumTraits<MsgStatus>
{
    static constexpr int count = 5;
    static constexpr MsgStatus fallback = MsgStatus::Sending;
};

// One stored message, keyed by fastHash(id).
struct MessageModel
{
    QString id;
    QString chatId;
    QString senderId;
    QString senderName;
    // Absent is stored as NULL, while a present but empty text stays an empty text.
    std::optional<QString> senderAvatar;
    std::optional<QString> senderNicknameColor;
    std::optional<QString> senderEmojiAvatar;
    MsgType type = MsgType::Text;
    QString content;
    std::int64_t seq = 0;
    std::optional<QString> localPath;
    std::optional<QString> remoteUrl;
    std::optional<QString> thumbnail;
    std::optional<std::int64_t> mediaWidth;
    std::optional<std::int64_t> mediaHeight;
    std::optional<std::int64_t> mediaSize;
    std::optional<std::int64_t> mediaDuration;
    std::optional<QString> fileName;
    bool isOutgoing = true;
    MsgStatus status = MsgStatus::Sending;
    bool isRead = false;
    std::optional<QString> replyToId;
    std::optional<QString> replyToPreview;
    std::optional<QString> forwardFrom;
    std::optional<QString> reactions;
    std::optional<QString> contactUserId;
    std::optional<QString> contactName;
    std::optional<QString> contactAvatar;
    std::optional<QString> contactUsername;
    // Taken when the object is built; a row read back overwrites it, even when its cell is NULL.
    Timestamp createdAt = Timestamp::now();
    std::optional<Timestamp> editedAt;
    bool isDeleted = false;
    bool burnAfterRead = false;
    std::int64_t burnAfterSeconds = 0;

    std::int64_t isarId() const { return fastHash(id); }

    // Compares every member, createdAt included, so two messages built at different moments
    // differ.
    friend bool operator==(const MessageModel &, const MessageModel &) = default;
};

} // namespace lanmere
