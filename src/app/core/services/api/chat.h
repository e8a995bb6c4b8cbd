#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/services/api/chat_type.h"
#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// The server's description of one conversation with the signed-in user's standing in it and
// the group's member permissions. Read only; the client never writes it back.
struct Chat
{
    QString id;
    QString uuid;
    ChatType type = ChatType::Private;
    std::optional<QString> name;
    std::optional<QString> avatar; // absolute media URL; an empty text stays empty
    std::optional<QString> description;
    std::int64_t memberCount = 0;
    std::int64_t onlineCount = 0;
    std::int64_t myRole = 0; // 0 not a member, 1 member, 2 admin, 3 owner
    bool pendingRequest = false;
    bool isPublic = false;
    std::optional<QString> inviteLink;
    std::optional<QString> username;
    std::optional<QString> targetUserId; // the other participant of a private chat
    std::optional<QString> emojiAvatar;
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;
    bool canSendMessage = true;
    bool canSendMedia = true;
    bool canSendLinks = true;
    bool canAddMembers = false;
    bool canPinMessages = false;
    bool memberProtection = false;
    bool joinApproval = false;
    Timestamp createdAt = Timestamp::now();

    // The whole record, or nothing when a field has the wrong kind. "created_at" is read
    // leniently (Timestamp::parseLenient): a time that does not read gives the current time.
    static std::optional<Chat> fromJson(const boost::json::value &json);
    static Chat read(json::JsonFields &fields);

    friend bool operator==(const Chat &, const Chat &) = default;
};

} // namespace lanmere
