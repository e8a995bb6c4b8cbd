#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "features/chat/providers/chat_provider.h"

namespace lanmere {

// One folder tab of the chat list: which chats it admits. Stored as JSON in the preferences.
struct ChatFolder
{
    QString id;
    QString name; // as stored; the tab strip titles the four default ids itself
    std::optional<QList<ChatItemType>> includeTypes;
    std::optional<QStringList> includeChatIds;
    std::optional<QStringList> excludeChatIds;
    bool showUnreadOnly = false;
    bool isDefault = false;
    std::int64_t order = 0;

    // Strict: any member of the wrong kind, or a type name other than "private", "group" and
    // "channel", gives nothing.
    static std::optional<ChatFolder> fromJson(const boost::json::object &json);
    // Every key in stored order, absent lists as null.
    boost::json::object toJson() const;

    // "all" (the default one), "contacts", "groups", "channels".
    static QList<ChatFolder> defaultFolders();

    friend bool operator==(const ChatFolder &, const ChatFolder &) = default;
};

} // namespace lanmere
