#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/services/api/message_content.h"
#include "core/utils/timestamp.h"

namespace lanmere {

// The wire reference to a quoted message (the message list keeps a view record of its own).
struct ReplyInfo
{
    QString msgId;
    QString senderId;
    QString senderName;
    QString content; // the quoted text as shown

    static std::optional<ReplyInfo> fromJson(const boost::json::value &json);
    static ReplyInfo read(json::JsonFields &fields);
    // All four keys, empty or not.
    boost::json::object toJson() const;

    friend bool operator==(const ReplyInfo &, const ReplyInfo &) = default;
};

// One emoji reaction on a message.
struct ReactionInfo
{
    QString emoji;
    QString userId;
    QString userName;
    Timestamp createdAt = Timestamp::now();

    static std::optional<ReactionInfo> fromJson(const boost::json::value &json);
    static ReactionInfo read(json::JsonFields &fields);

    friend bool operator==(const ReactionInfo &, const ReactionInfo &) = default;
};

// One chat message as the server delivers it (lists, sync, send and forward replies, the
// "new_message" frame). Read only.
struct Message
{
    // Wire type codes; any other code is read as text.
    enum Type : std::int64_t {
        Text = 1,
        Image = 2,
        Video = 3,
        Voice = 4,
        File = 5,
        Location = 6,
        Sticker = 8,
        ContactCard = 10,
        Call = 11,
        RedPacket = 12,
        Transfer = 13,
        System = 99,
    };

    QString id; // the server's row id
    QString msgId; // the id clients use for edits, recalls, reactions and echo matching
    QString chatId;
    std::int64_t seq = 0;
    QString senderId;
    QString senderName;
    std::optional<QString> senderAvatar; // absolute media URL; an empty text stays empty
    std::optional<QString> senderNicknameColor;
    std::optional<QString> senderPremiumType;
    std::optional<QString> senderEmojiAvatar;
    std::int64_t type = Text;
    MessageContent content;
    std::optional<ReplyInfo> replyTo;
    std::vector<ReactionInfo> reactions;
    std::int64_t status = 1; // 1 sent, 2 delivered, 3 read
    bool isRevoked = false;
    std::optional<QString> revokedBy;
    bool isEdited = false;
    bool burnAfterRead = false; // only the JSON literal true sets it
    std::int64_t burnAfterSeconds = 0;
    Timestamp createdAt = Timestamp::now();
    std::optional<Timestamp> editedAt;

    // The whole record, or nothing when any field, content part, the reply, any reaction or
    // a time breaks its rule. "mentions", when present, must be a list of texts.
    static std::optional<Message> fromJson(const boost::json::value &json);
    static Message read(json::JsonFields &fields);

    friend bool operator==(const Message &, const Message &) = default;
};

} // namespace lanmere
