#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// One row of the chat list as the server sends it.
struct UserChat
{
    QString id;
    QString chatId;
    std::optional<QString> targetId;   // the peer's record id in a private chat
    std::optional<QString> targetUuid; // the peer's public user id
    std::optional<QString> lastMsgText;
    std::optional<QString> lastMsgSender;
    std::optional<Timestamp> lastMsgTime; // absent for none and for the zero time
    std::optional<std::int64_t> lastMsgType;
    std::int64_t lastMsgSeq = 0;
    std::int64_t unreadCount = 0;
    bool isPinned = false;
    bool isMuted = false;
    std::optional<bool> pendingRequest;
    std::optional<std::int64_t> pendingRequestCount;
    std::optional<QString> name;
    std::optional<QString> avatar; // absolute media URL; an empty text stays empty
    std::optional<std::int64_t> type; // 1 private, 2 group, 3 channel, as the server numbers it
    std::int64_t memberCount = 0;
    std::optional<QString> emojiAvatar;
    std::optional<QString> nicknameColor;
    std::optional<QString> premiumType;

    static std::optional<UserChat> fromJson(const boost::json::value &json);
    static UserChat read(json::JsonFields &fields);

    friend bool operator==(const UserChat &, const UserChat &) = default;
};

// The whole chat list, page after page. `complete` is false when a later page failed or the
// page cap stopped on a full page: rows missing here may still exist on the server.
struct UserChatList
{
    QList<UserChat> chats;
    bool complete = true;
};

} // namespace lanmere
