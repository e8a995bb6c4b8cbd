#pragma once

#include <QString>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"
#include "features/chat/providers/message_item.h"

namespace lanmere {

// One collected message: a copy of what it takes to show the message without its
// conversation. Kept in the preferences store as JSON, on this device only.
struct FavoriteMessageEntry
{
    QString messageId;
    std::optional<std::int64_t> messageSeq;
    QString chatId;
    QString chatName;
    QString senderId;
    QString senderName;
    std::optional<QString> senderAvatar;
    QString messageType = QStringLiteral("text"); // the name of a MessageItemType member
    QString content;
    std::optional<QString> mediaUrl;
    std::optional<QString> fileName;
    std::optional<std::int64_t> mediaDuration;
    std::optional<double> locationLatitude;
    std::optional<double> locationLongitude;
    std::optional<QString> locationTitle;
    std::optional<QString> locationAddress;
    Timestamp createdAt;
    Timestamp collectedAt;

    // The member named by messageType; text for any other name.
    MessageItemType type() const;
    // One line for the list: the text, or the kind in brackets ("[图片]").
    QString previewText() const;
    // The message's identity within its chat: its id, else its sequence number, else its
    // time, else a hash of its preview. Never stored.
    QString storageId() const;
    // The identity of a collected message: chat id and storage id.
    QString dedupeKey() const;
    // A location with both coordinates.
    bool canOpenLocation() const;

    // A new entry of the message, collected now.
    static FavoriteMessageEntry fromMessage(const MessageItem &message, const QString &chatName);
    // Never fails: values of another kind are read through their text form, and an absent
    // or unreadable time is the time of reading.
    static FavoriteMessageEntry fromJson(const boost::json::object &json);
    // Keys in their fixed order; optional ones only when present; times as local ISO-8601.
    boost::json::object toJson() const;

    friend bool operator==(const FavoriteMessageEntry &, const FavoriteMessageEntry &) = default;
};

} // namespace lanmere
